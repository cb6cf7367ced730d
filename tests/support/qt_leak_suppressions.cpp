// The font library that Qt uses keeps its caches until the process ends and
// never frees them, and so does the message-bus library that Qt's X11 plugin
// talks to; the leak checker of the sanitizer build is told so, and keeps
// watching everything else.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
