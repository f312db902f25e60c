// Helpers of Emscripten's own library that SDL's audio for the browser calls from its inline
// scripts. Emscripten's SDL port would pull them in; SDL built from Debian's source has to ask.
mergeInto(LibraryManager.library, {
  timber_page_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  timber_page_sdl_helpers: function() {},
});
