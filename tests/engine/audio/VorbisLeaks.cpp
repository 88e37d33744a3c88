// libsndfile leaks the Vorbis header state (from libvorbis's vorbis_info_init) when an Ogg stream
// turns out corrupt while it is opened; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:vorbis_info_init\n"; }
