// Debian's stb_vorbis is one header that carries its implementation as well; this is where the
// implementation is compiled, once, for the desktop, the headless game and the page alike.
#include <stb_vorbis.h>
