// The font library that Qt uses keeps its caches until the process ends and
// never frees them; the leak checker of the sanitizer build is told so, and
// keeps watching everything else.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
