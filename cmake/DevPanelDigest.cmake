# The developer-panel digest is the SHA-256 of the panel's password as 64
# lower-case hex characters, or empty (the panel stays locked). Anything else
# would lock the panel for good without a word, so the configure stops.
function(tavrinor_check_dev_panel_digest digest)
  string(LENGTH "${digest}" length)
  if(NOT length EQUAL 0 AND (NOT length EQUAL 64 OR NOT digest MATCHES "^[0-9a-f]+$"))
    message(FATAL_ERROR "TAVRINOR_DEV_PANEL_DIGEST must be empty or 64 lower-case hex characters "
                        "(the SHA-256 digest of the developer-panel password), got ${length} characters")
  endif()
endfunction()
