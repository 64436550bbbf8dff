# cmake -DDIGEST=<value> -DMODULE_DIR=<cmake/> -P check_dev_panel_digest.cmake
# Runs the configure-time check of the developer-panel digest on one value.
list(APPEND CMAKE_MODULE_PATH ${MODULE_DIR})
include(DevPanelDigest)
tavrinor_check_dev_panel_digest("${DIGEST}")
message(STATUS "digest accepted")
