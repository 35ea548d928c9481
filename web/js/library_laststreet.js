// Page services the game calls from C++ (see web/shell/boot.js for the page).
mergeInto(LibraryManager.library, {
  // The canvas is drawn at this many pixels per CSS pixel: the device's
  // ratio, lowered by the page's frame-size cap and the render level.
  emscripten_get_device_pixel_ratio: function () {
    if (typeof Module['lsPixelRatio'] === 'function') return Module['lsPixelRatio']();
    return (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
  },
  // The render level's share of the full frame (1 = full size).
  ls_set_frame_scale: function (scale) {
    if (Module['lsSetFrameScale']) Module['lsSetFrameScale'](scale);
  },
  // The main loop ended; the page shows the snapshot and the exit code.
  // (The dependencies are runtime helpers SDL's Web Audio code calls from
  // its inline JS, which the linker cannot see.)
  ls_game_exited__deps: ['$autoResumeAudioContext', '$dynCall'],
  ls_game_exited: function (code) {
    if (Module['onGameExit']) Module['onGameExit'](code);
  },
});
