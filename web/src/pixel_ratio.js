// The canvas's pixels at a ratio a phone can afford. SDL sizes the canvas at its CSS size times this ratio
// (on start and on every resize), so the backing store is capped at 2x the CSS size and at 1440 pixels across;
// the browser scales the picture up to the screen's pixels.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function() {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var canvas = Module['canvas'];
    var width = canvas ? canvas.getBoundingClientRect().width : 0;
    return Math.min(ratio, 2, width > 0 ? 1440 / width : ratio);
  },
});
