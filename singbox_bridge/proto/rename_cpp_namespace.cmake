# Renames a generated C++ namespace in place.
#   cmake -DFROM=<name> -DTO=<name> -DPREFIX=<dir/name> -P rename_cpp_namespace.cmake
# rewrites <PREFIX>.pb.h, .pb.cc, .grpc.pb.h and .grpc.pb.cc.
# Only the C++ spelling changes ("namespace x {" and "::x::"); the protocol
# package, and with it every wire name such as "/daemon.StartedService/URLTest",
# stays as declared in the .proto file.
foreach(suffix .pb.h .pb.cc .grpc.pb.h .grpc.pb.cc)
  set(file ${PREFIX}${suffix})
  file(READ ${file} text)
  string(REPLACE "namespace ${FROM} {" "namespace ${TO} {" text "${text}")
  string(REPLACE "}  // namespace ${FROM}\n" "}  // namespace ${TO}\n" text "${text}")
  string(REPLACE "::${FROM}::" "::${TO}::" text "${text}")
  file(WRITE ${file} "${text}")
endforeach()
