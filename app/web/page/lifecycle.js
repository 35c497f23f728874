// The page's life around the game: the download of its build with the progress on the loading
// line, the service worker that keeps the build for the next start, the offer of a new build
// when one has arrived, and the screen shown when the game has ended.
'use strict';

(function () {
  const page = window.zarvello;
  const folder = `build-${page.build.id}/`;
  const loading = document.getElementById('status');
  const expected = page.build.wasmSize;
  let received = 0;

  // The response of `url` with a body that counts its bytes into the loading line's progress.
  // (Bytes after decompression: the size the build lists.)
  async function download(url, type) {
    const response = await fetch(url);
    if (!response.ok) {
      throw new Error(`${url} answered ${response.status}`);
    }
    const reader = response.body.getReader();
    const counted = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          controller.close();
          return;
        }
        received += value.byteLength;
        loading.textContent = `Loading… ${Math.min(99, Math.floor((100 * received) / expected))} %`;
        controller.enqueue(value);
      },
    });
    return new Response(counted, { headers: { 'Content-Type': type } });
  }

  const wasm = download(`${folder}zarvello.wasm`, 'application/wasm')
    .then((response) => WebAssembly.compileStreaming(response));

  // The game's script finds its files in the build's folder and takes the .wasm compiled here.
  Module.locateFile = (name) => folder + name;
  Module.instantiateWasm = (imports, receiveInstance) => {
    wasm.then((module) => WebAssembly.instantiate(module, imports)
      .then((instance) => receiveInstance(instance, module)))
      .catch((error) => Module.onStartFailure(String(error)));
    return {};
  };

  wasm.then(() => {
    const script = document.createElement('script');
    script.src = `${folder}zarvello.js`;
    script.onerror = () => showEnd('The game could not be downloaded.');
    document.body.appendChild(script);
  }, (error) => showEnd(`The game could not be downloaded: ${error.message}`));

  // The end: a screen that says why, with a way to start again.
  function showEnd(reason) {
    document.getElementById('end-reason').textContent = reason;
    document.getElementById('end').hidden = false;
    loading.style.display = 'none';
    page.ended = true;
    document.dispatchEvent(new Event('zarvello-ended'));
  }
  page.showEnd = showEnd;
  document.getElementById('start-again').addEventListener('click', () => window.location.reload());

  // A level's completion panel is a calm moment: nothing of a level is lost by a reload there.
  function calm() {
    const next = page.describe('NextLevelButton');
    return Boolean(next && next.tap) || Boolean(page.describe('WavesLevelsCompletedPanel'));
  }

  // A new build installed beside the running one is offered at calm moments; taking it reloads
  // the page on the new build.
  function offerUpdates(registration) {
    const offer = document.getElementById('update');
    let waiting = null;
    let calmCheck = null;
    const ready = (worker) => {
      waiting = worker;
      page.updateReady = true;
      if (!calmCheck) {
        calmCheck = setInterval(() => { offer.hidden = page.ended || !calm(); }, 500);
      }
    };
    if (registration.waiting && navigator.serviceWorker.controller) {
      ready(registration.waiting);
    }
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed' && navigator.serviceWorker.controller) {
          ready(worker);
        }
      });
    });
    document.getElementById('update-now').addEventListener('click', () => {
      navigator.serviceWorker.addEventListener('controllerchange', () => window.location.reload());
      waiting.postMessage('take-over');
    });
    // A page left open for days looks for a new build when it comes back.
    document.addEventListener('visibilitychange', () => {
      if (!document.hidden) {
        registration.update().catch(() => {});
      }
    });
  }

  // Registered once the game runs, so the worker's copies of the build come from the browser's
  // cache and not a second time from the network.
  document.addEventListener('zarvello-first-frame', () => {
    if (!('serviceWorker' in navigator)) {
      return;
    }
    navigator.serviceWorker.register('service-worker.js').then(offerUpdates, (error) => {
      console.warn(`No offline start: ${error}`);
    });
  });
}());
