// Helpers of Emscripten's own library that SDL's audio for the browser calls from its inline
// scripts. Emscripten's SDL port would pull them in; SDL built from Debian's source has to ask.
mergeInto(LibraryManager.library, {
  timber_page_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  timber_page_sdl_helpers: function() {},
});

// The page draws at most two pixels to a CSS pixel: a phone at three would fill more than twice
// the pixels for a difference few can see (SDL sizes its canvas by this ratio).
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function() {
    return Math.min((typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0, 2.0);
  },
});
