// A phone's manners: the screen stays awake while the game is on it and the page is seen. The
// lock goes when the page is hidden (the browser lets it go as well) and is taken again when the
// page comes back.
'use strict';

(function () {
  const page = window.zarvello;
  let running = false;
  let lock = null;

  // Whether the screen is held awake now.
  page.screenKeptAwake = () => Boolean(lock && !lock.released);

  async function keepAwake() {
    if (!running || document.hidden || page.screenKeptAwake() || !('wakeLock' in navigator)) {
      return;
    }
    try {
      lock = await navigator.wakeLock.request('screen');
    } catch (error) {
      // Refused (battery saver, or the page was hidden meanwhile): the screen may dim.
      console.warn(`The screen may dim: ${error.message}`);
    }
  }

  document.addEventListener('zarvello-first-frame', () => {
    running = true;
    keepAwake();
  });
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      if (lock) {
        lock.release();
      }
    } else {
      keepAwake();
    }
  });
  document.addEventListener('zarvello-ended', () => {
    running = false;
    if (lock) {
      lock.release();
    }
  });
}());
