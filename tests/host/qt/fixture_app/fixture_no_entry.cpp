// A library that is not an application: it lacks the entry point.
extern "C" __attribute__((visibility("default"))) int tavrinor_app_something_else() { return 0; }
