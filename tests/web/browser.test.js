// Plays the browser version in Debian's headless chromium on a phone-sized touch screen: the
// first level solved with a tap, the progress kept across a reload, the sound held back until
// the first touch, click or key, what the server sends on a first and a later visit, a start
// from the kept build when the server is gone or never answers, a new build taken between
// levels, the end a refusal of the privacy terms leads to, the screen kept awake, and a landscape
// tablet that plays with the plot beside the waves and keeps its level when turned.
// Needs the build of `tools/web.sh --build`.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync, spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const net = require('node:net');
const { after, before, test } = require('node:test');
const { chromium } = require('playwright-core');

const root = path.resolve(__dirname, '../..');
const site = process.env.ZARVELLO_WEB_SITE || path.join(root, 'build/web/site');
// The linked game the site was laid out from (app/web/site.cmake).
const game = path.join(site, '..', 'game');
const levels = JSON.parse(fs.readFileSync(path.join(root, 'assets/levels.json'), 'utf8')).levels;

// A phone in portrait: CSS pixels, three device pixels each, touch and no mouse.
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const WAIT = { timeout: 30000, polling: 100 };
// The level label once the level has put its number in.
const NUMBERED = 'object.text !== null && / \\d+$/.test(object.text)';
// Chromium holds the page's sound back until its first touch, click or key, as a phone's browser
// does: its default already, kept so by the switch whatever the default becomes.
const HOLD_SOUND = ['--autoplay-policy=document-user-activation-required'];
// The state of SDL's audio context and whether the page has had a user's gesture yet.
const SOUND_STATE = '[Module.SDL2.audioContext.state, navigator.userActivation.hasBeenActive]';
const SOUND_RUNS = "Module.SDL2.audioContext.state === 'running'";
// A morph, with the CPU slowed 4x as on a mid-range phone: at least this many frames of its
// quarter of a second (one that jumped to its end showed two), at least this many a second.
const MORPH_FRAMES = 3;
const MORPH_RATE = 15;
// Chromium's switches for compositing the page in its GPU process, on SwiftShader (the same on
// every machine), as a phone's browser composites on its GPU. Without them (--disable-gpu)
// chromium composites in software, which reads the whole canvas back from WebGL in every frame.
const GPU_COMPOSITING = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                         '--ignore-gpu-blocklist'];
// Composited on the GPU process a morph holds the display's 60 frames a second: the median morph
// of a set at least this many (one late frame in a morph shows 56.5), in one of at most this many
// sets.
const MORPH_HOLDS = 57;
const MORPH_SETS = 3;
// SwiftShader composites on the processor: with fewer cores than this it takes them from the page
// itself, which a phone's GPU never does, so there the rate is printed, not held.
const CORES_FOR_GPU_EMULATION = 4;

let address;
const profiles = [];
const stops = [];

function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // Not on PATH under this name.
    }
  }
  throw new Error('No chromium on PATH: bash tools/install-deps.sh web installs it');
}

// `args` are chromium switches on top of ours; `gpu` composites the page in chromium's GPU
// process (by default it composites in software); the other options go to playwright's context.
async function openBrowser({ args: extraArgs = [], gpu = false, ...options } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zarvello-chromium-'));
  profiles.push(profile);
  const args = ['--headless', ...(gpu ? GPU_COMPOSITING : ['--disable-gpu']), '--disable-quic',
                '--no-first-run', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', ...extraArgs];
  // Chromium's sandbox cannot start as root.
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');
  }
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), headless: true, args, ...PHONE, ...options,
  });
  const page = context.pages()[0] || (await context.newPage());
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  return { context, page, problems };
}

// The value of the JavaScript `expression` in the page, evaluated as the page's own script would
// be: without the user gesture that playwright's evaluations carry, which would let the page
// start its sound before any tap.
async function evaluate(page, expression) {
  const session = await page.context().newCDPSession(page);
  try {
    const { result, exceptionDetails } = await session.send(
      'Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) {
      throw new Error(exceptionDetails.exception?.description ?? exceptionDetails.text);
    }
    return result.value;
  } finally {
    await session.detach();
  }
}

// The first value of `expression` that is not null, false or 0, polled in the page; `what` names
// it in the error when none comes.
function until(page, expression, what = expression) {
  return evaluate(page, `(async () => {
    const end = performance.now() + ${WAIT.timeout};
    for (;;) {
      const value = ${expression};
      if (value) {
        return value;
      }
      if (performance.now() > end) {
        throw new Error(${JSON.stringify(`timed out waiting for ${what}`)});
      }
      await new Promise((wake) => setTimeout(wake, ${WAIT.polling}));
    }
  })()`);
}

// The named object as the page's probe describes it, once `ready` holds for it.
function waitFor(page, name, ready) {
  return until(page, `((object) => object && (${ready}) ? object : null)(
      window.zarvello.describe(${JSON.stringify(name)}))`, `${name} with ${ready}`);
}

// A finger's tap where the named object's tap lands, once no other UI object covers it.
async function tap(page, name) {
  const object = await waitFor(
    page, name, `object.tap !== null && [null, ${JSON.stringify(name)}].includes(object.over)`);
  await page.touchscreen.tap(object.tap[0], object.tap[1]);
}

// One tap on the named object once a finger there meets it and nothing else, checked to land:
// `done()` must resolve to something true after it. A panel takes taps from its first drawn
// frame, so the player's first tap is the answer.
async function tapOnce(page, name, done) {
  const object = await waitFor(
    page, name, `object.tap !== null && object.over === ${JSON.stringify(name)}`);
  await page.touchscreen.tap(object.tap[0], object.tap[1]);
  const end = Date.now() + WAIT.timeout;
  for (;;) {
    const result = await done();
    if (result) {
      return result;
    }
    if (Date.now() > end) {
      throw new Error(`the tap on ${name} did not land`);
    }
    await new Promise((wake) => setTimeout(wake, WAIT.polling));
  }
}

// Taps the named object until `done()` resolves to something true: a tap in the options
// panel's first tenth of a second, while its buttons have not begun to grow, is refused, and
// the player taps again.
async function tapUntil(page, name, done) {
  for (let tries = 0; tries < 10; tries += 1) {
    await tap(page, name);
    // Long enough for a panel to come in on a loaded machine, so a tap that worked is not repeated.
    const end = Date.now() + 5000;
    while (Date.now() < end) {
      const result = await done();
      if (result) {
        return result;
      }
      await new Promise((wake) => setTimeout(wake, 100));
    }
  }
  throw new Error(`tapping ${name} changed nothing`);
}

// Whether the named object has gone (its panel closed).
function gone(page, name) {
  return evaluate(page, `window.zarvello.describe(${JSON.stringify(name)}) === null`);
}

// Whether the named object is up and a tap on it would reach it.
function ready(page, name) {
  return evaluate(page, `((object) => Boolean(object && object.tap &&
      [null, ${JSON.stringify(name)}].includes(object.over)))(
      window.zarvello.describe(${JSON.stringify(name)}))`);
}

// From now on keeps the loudest sample that SDL's sound output sends through the page's audio
// context; the page's `loudestSound()` gives it and starts again from silence.
function listenToSound(page) {
  return evaluate(page, `(() => {
    const { audioContext, audio } = Module.SDL2;
    const analyser = audioContext.createAnalyser();
    audio.scriptProcessorNode.connect(analyser);
    const samples = new Float32Array(analyser.fftSize);
    let loudest = 0;
    (function measure() {
      analyser.getFloatTimeDomainData(samples);
      loudest = samples.reduce((most, sample) => Math.max(most, Math.abs(sample)), loudest);
      requestAnimationFrame(measure);
    })();
    window.loudestSound = () => {
      const heard = loudest;
      loudest = 0;
      return heard;
    };
  })()`);
}

// Serves `folder` with tools/web_serve.py; resolves to its address once it listens.
async function serve(folder) {
  const server = spawn('python3', [path.join(root, 'tools/web_serve.py'), folder, '0'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  stops.push(() => server.kill());
  return new Promise((resolve, reject) => {
    server.once('exit', (code) => reject(new Error(`the web server stopped with status ${code}`)));
    server.stdout.on('data', (data) => {
      const found = /http:\/\/\S+/.exec(String(data));
      if (found) {
        resolve(found[0]);
      }
    });
  });
}

// Stands between the browser and a server: counts the bytes the server sends, and plays a
// server that accepts connections and never answers ('hang') or one that is gone ('down').
async function wire(target) {
  const upstream = new URL(target);
  const sockets = new Set();
  const state = { mode: 'forward', sent: 0, url: null };
  let listener = null;
  const listen = (port) => new Promise((resolve) => {
    listener = net.createServer((client) => {
      sockets.add(client);
      client.on('close', () => sockets.delete(client));
      client.on('error', () => {});
      if (state.mode === 'hang') {
        client.resume();
        return;
      }
      const server = net.connect(Number(upstream.port), upstream.hostname);
      sockets.add(server);
      server.on('close', () => { sockets.delete(server); client.destroy(); });
      server.on('error', () => client.destroy());
      client.on('close', () => server.destroy());
      server.on('data', (data) => { state.sent += data.length; });
      server.pipe(client);
      client.pipe(server);
    });
    listener.listen(port, '127.0.0.1', () => resolve(listener.address().port));
  });
  const port = await listen(0);
  state.url = `http://127.0.0.1:${port}/`;
  // Every open connection is cut, so the new mode holds for the next request.
  state.setMode = async (mode) => {
    for (const socket of sockets) {
      socket.destroy();
    }
    if (mode === 'down' && state.mode !== 'down') {
      await new Promise((resolve) => listener.close(resolve));
    } else if (mode !== 'down' && state.mode === 'down') {
      await listen(port);
    }
    state.mode = mode;
  };
  stops.push(() => {
    state.setMode('hang');
    listener.close();
  });
  return state;
}

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'index.html')),
            `no browser build in ${site}: run bash tools/web.sh --build`);
  address = await serve(site);
});

after(() => {
  for (const stop of stops) {
    stop();
  }
  for (const profile of profiles) {
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

// Resolves once the service worker keeps the build and answers the page's requests.
function workerInCharge(page) {
  return until(page, 'navigator.serviceWorker.controller !== null', 'the service worker');
}

test('a tap solves the first level and the progress survives a reload', async () => {
  const { context, page, problems } = await openBrowser();
  try {
    // How often the page asks the browser to keep its storage.
    await page.addInitScript(() => {
      window.persistAsked = 0;
      const persist = navigator.storage.persist.bind(navigator.storage);
      navigator.storage.persist = () => {
        window.persistAsked += 1;
        return persist();
      };
    });
    await page.goto(address);
    const label = await waitFor(page, 'LevelLabel', NUMBERED);
    assert.match(label.text, / 1$/);
    const before = await waitFor(page, 'HintPoints', 'object.text !== null');

    // A fresh player is asked for consent a second in; answering first leaves no race between
    // the panel and the tap on the wave.
    await tapOnce(page, 'AgreeButton', () => gone(page, 'AgreeButton'));
    await tap(page, `WaveButton_${levels[0].answerIDs[0]}`);
    // SDL's sound output runs: chromium holds sound back until the page's first gesture, and
    // the answer was the first (the probes make none).
    await until(page, SOUND_RUNS);
    await waitFor(page, 'NextLevelButton', 'object.tap !== null');
    const won = await waitFor(page, 'HintPoints', `object.text !== ${JSON.stringify(before.text)}`);
    await page.evaluate(() => window.zarvello.saved());
    // Asked at the first save (the consent), and only then.
    assert.equal(await page.evaluate(() => window.persistAsked), 1);

    await page.reload();
    const next = await waitFor(page, 'LevelLabel', NUMBERED);
    assert.match(next.text, / 2$/);
    const kept = await waitFor(page, 'HintPoints', 'object.text !== null');
    assert.equal(kept.text, won.text);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// The nodes of chromium's accessibility tree for the page, as a screen reader meets them.
async function accessibilityTree(page) {
  const session = await page.context().newCDPSession(page);
  try {
    const { nodes } = await session.send('Accessibility.getFullAXTree');
    return nodes.filter((node) => !node.ignored);
  } finally {
    await session.detach();
  }
}

function named(nodes, role, name) {
  return nodes.find((node) => node.role?.value === role && node.name?.value === name);
}

// Waits until the tree holds (or, with `present` false, no longer holds) the node of that role
// and name, and gives it.
async function waitForNode(page, role, name, present = true) {
  const end = Date.now() + WAIT.timeout;
  for (;;) {
    const node = named(await accessibilityTree(page), role, name);
    if (Boolean(node) === present) {
      return node;
    }
    if (Date.now() > end) {
      throw new Error(`timed out waiting for the ${role} "${name}" to ${present ? 'come' : 'go'}`);
    }
    await new Promise((wake) => setTimeout(wake, WAIT.polling));
  }
}

// What a screen reader does to press a control: finds its node in the accessibility tree and
// activates the element behind it.
async function pressNode(page, role, name) {
  const node = await waitForNode(page, role, name);
  const session = await page.context().newCDPSession(page);
  try {
    const { object } = await session.send('DOM.resolveNode', { backendNodeId: node.backendDOMNodeId });
    await session.send('Runtime.callFunctionOn', {
      objectId: object.objectId, functionDeclaration: 'function() { this.click(); }',
    });
  } finally {
    await session.detach();
  }
}

test('a screen reader finds the controls by the game\'s own names and presses them', async () => {
  const { context, page, problems } = await openBrowser();
  try {
    await page.goto(address);
    await waitFor(page, 'LevelLabel', NUMBERED);
    const tree = await accessibilityTree(page);
    assert.ok(named(tree, 'image', 'Zarvello, a wave puzzle') ||
              named(tree, 'img', 'Zarvello, a wave puzzle'),
              `the canvas has a name: ${JSON.stringify(tree.map((node) => [node.role?.value, node.name?.value]))}`);
    await pressNode(page, 'button', 'I agree');
    await waitForNode(page, 'button', 'I agree', false);

    // While a panel is open, the phone's back gesture is the game's back key. The browser keeps a
    // history step only after the player has touched the page.
    await tap(page, 'OptionsButton');
    await waitForNode(page, 'button', 'Close');
    await page.goBack();
    await waitForNode(page, 'button', 'Close', false);
    assert.equal(page.url(), address, 'the page stays');

    await pressNode(page, 'button', `Wave ${levels[0].answerIDs[0] + 1}`);
    await waitFor(page, 'NextLevelButton', 'object.tap !== null');
    await waitForNode(page, 'button', 'Next level');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('an address ending #level=CODE opens that level to play; a mistyped code opens the game', async () => {
  const { context, page, problems } = await openBrowser();
  try {
    // The daily level of 2027-01-04, solved by its waves 3 and 2.
    await page.goto(`${address}#level=1RSDkVogoKIkakJ4x94Fy`);
    // The label says "Level" until the level is on screen, then what it is.
    const label = await waitFor(page, 'LevelLabel', 'object.text !== null && object.text !== "Level"');
    assert.equal(label.text, 'Code level');
    // The consent panel lies over the waves: its answer must switch none of them on.
    await tapOnce(page, 'AgreeButton', () => gone(page, 'AgreeButton'));
    await tap(page, 'WaveButton_3');
    await tap(page, 'WaveButton_2');
    await waitFor(page, 'NextLevelButton', 'object.tap !== null');

    // Played like a replay: the progress has not moved.
    await page.goto(`${address}#level=1RSDkVogoKIkakJ4x94Fx`);
    await page.reload();
    const progress = await waitFor(page, 'LevelLabel', NUMBERED);
    assert.match(progress.text, / 1$/);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('sound waits for the first touch, then the taps play through it', async () => {
  const { context, page, problems } = await openBrowser({ args: HOLD_SOUND });
  try {
    await page.goto(address);
    // Untouched, the game runs and draws: the consent panel comes up over the first level.
    await waitFor(page, 'LevelLabel', NUMBERED);
    await waitFor(page, 'AgreeButton', "object.over === 'AgreeButton'");
    const untouched = await evaluate(page, `[...${SOUND_STATE},
        window.zarvello.firstFrameTime !== null]`);
    assert.deepEqual(untouched, ['suspended', false, true]);
    assert.deepEqual(problems, []);

    await tapOnce(page, 'AgreeButton', () => gone(page, 'AgreeButton'));
    await until(page, SOUND_RUNS);
    await listenToSound(page);
    await until(page, 'window.loudestSound() === 0');
    // A wave that is no answer: its selection sound and nothing else.
    const wrong = levels[0].waves.findIndex((_, index) => !levels[0].answerIDs.includes(index));
    await tap(page, `WaveButton_${wrong}`);
    await until(page, 'window.loudestSound() > 0.01');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('on a desktop a first click or key lets the sound go', async () => {
  const firsts = [
    { gesture: 'click', make: (page) => page.mouse.click(PHONE.viewport.width / 2, 100) },
    // No key of the game's: the key only lets the sound go.
    { gesture: 'key', make: (page) => page.keyboard.press('KeyA') },
  ];
  for (const { gesture, make } of firsts) {
    const { context, page, problems } = await openBrowser(
      { args: HOLD_SOUND, isMobile: false, hasTouch: false });
    try {
      await page.goto(address);
      await waitFor(page, 'LevelLabel', NUMBERED);
      const untouched = await evaluate(page, SOUND_STATE);
      assert.deepEqual([gesture, ...untouched], [gesture, 'suspended', false]);
      await make(page);
      await until(page, SOUND_RUNS, `the sound after a ${gesture}`);
      assert.deepEqual([gesture, ...problems], [gesture]);
    } finally {
      await context.close();
    }
  }
});

// From the page's start, keeps in `window.loadingTexts` every text the loading line shows. The
// download may count before the document has finished loading, so the whole document is watched
// from the first, and each text put in is read from its record (several can come in one batch).
function recordLoadingLine(page) {
  return page.addInitScript(() => {
    window.loadingTexts = [];
    new MutationObserver((records) => {
      for (const record of records) {
        const line = record.target.nodeType === Node.TEXT_NODE ? record.target.parentNode : record.target;
        if (!line || line.id !== 'status') {
          continue;
        }
        if (record.type === 'characterData') {
          window.loadingTexts.push(record.target.data);
        }
        for (const node of record.addedNodes) {
          window.loadingTexts.push(node.textContent);
        }
      }
    }).observe(document, { childList: true, characterData: true, subtree: true });
  });
}

test('one download, then every start comes from the kept build', async () => {
  const { context, page, problems } = await openBrowser();
  try {
    const server = await wire(address);
    // The page's own requests: what it needs, once.
    const own = [];
    page.on('requestfinished', async (request) => {
      const sizes = await request.sizes().catch(() => null);
      if (sizes) {
        own.push(sizes.responseHeadersSize + sizes.responseBodySize);
      }
    });
    await recordLoadingLine(page);
    await page.goto(server.url);
    await waitFor(page, 'LevelLabel', NUMBERED);
    await workerInCharge(page);
    const firstFrame = await page.evaluate(() => window.zarvello.firstFrameTime);
    const needed = own.reduce((sum, size) => sum + size, 0);
    const firstVisit = server.sent;
    const progress = await page.evaluate(() => window.loadingTexts);
    console.log(`first visit: the server sent ${firstVisit} bytes for the page's ${needed}, ` +
                `first frame after ${Math.round(firstFrame)} ms`);
    assert.ok(firstVisit <= 1.1 * needed, `${firstVisit} bytes sent for ${needed} needed`);
    assert.ok(progress.some((text) => /^Loading… \d+ %$/.test(text)), progress.join(' | '));

    server.sent = 0;
    await page.reload();
    await waitFor(page, 'LevelLabel', NUMBERED);
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    console.log(`repeat visit: the server sent ${server.sent} bytes`);
    assert.ok(server.sent <= 50000, `${server.sent} bytes sent on a repeat visit`);

    // A server that takes the connection and never answers does not hold the start.
    await server.setMode('hang');
    await page.reload({ waitUntil: 'commit' });
    const hungFrame = await until(page, 'window.zarvello && window.zarvello.firstFrameTime');
    const hungLevel = await waitFor(page, 'LevelLabel', NUMBERED);
    console.log(`returning start, server never answers: first frame after ${Math.round(hungFrame)} ms`);
    assert.ok(hungFrame <= 2000, `first frame after ${hungFrame} ms`);
    assert.match(hungLevel.text, / 1$/);

    // Nor does a server that is gone: nothing is asked of the network at all.
    await server.setMode('down');
    server.sent = 0;
    await page.reload();
    const offline = await waitFor(page, 'LevelLabel', NUMBERED);
    assert.match(offline.text, / 1$/);
    assert.equal(server.sent, 0);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// The copy of the site in a new folder, with the game it was laid out from beside it.
function copySite() {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'zarvello-site-'));
  profiles.push(copy);
  fs.cpSync(site, path.join(copy, 'site'), { recursive: true });
  fs.cpSync(game, path.join(copy, 'game'), { recursive: true });
  return copy;
}

// Lays out a new build of the site in `copy`: the same game with one more line in its script.
function newBuild(copy) {
  fs.appendFileSync(path.join(copy, 'game', 'zarvello.js'), '\n// the next build\n');
  execFileSync('cmake', [`-DGAME=${path.join(copy, 'game')}`, `-DSITE=${path.join(copy, 'site')}`,
                         `-DPAGE=${path.join(root, 'app/web/page')}`,
                         `-DPOLICY=${path.join(root, 'docs/privacy/PrivacyPolicy/policy.html')}`,
                         `-DSCREENSHOT=${path.join(root, 'docs/screenshots/web-phone.png')}`,
                         '-P', path.join(root, 'app/web/site.cmake')]);
}

test('a new build arriving while the old one runs is offered between levels', async () => {
  const copy = copySite();
  const copyAddress = await serve(path.join(copy, 'site'));
  const { context, page, problems } = await openBrowser();
  try {
    await page.goto(copyAddress);
    await waitFor(page, 'LevelLabel', NUMBERED);
    await workerInCharge(page);
    const oldBuild = await page.evaluate(() => window.zarvello.build.id);
    const answer = `WaveButton_${levels[0].answerIDs[0]}`;
    await tapOnce(page, 'AgreeButton', () => gone(page, 'AgreeButton'));

    newBuild(copy);
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await until(page, 'window.zarvello.updateReady', 'the new build');
    // Mid-level the player is left alone, and the old build goes on.
    await new Promise((wake) => setTimeout(wake, 1500));
    assert.equal(await page.isVisible('#update'), false);
    await tap(page, answer);
    await waitFor(page, 'NextLevelButton', 'object.tap !== null');
    await page.evaluate(() => window.zarvello.saved());
    await page.waitForSelector('#update', { state: 'visible' });
    const box = await page.locator('#update-now').boundingBox();
    await Promise.all([page.waitForEvent('load'),
                       page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2)]);
    const label = await waitFor(page, 'LevelLabel', NUMBERED);
    const newBuildId = await page.evaluate(() => window.zarvello.build.id);
    assert.notEqual(newBuildId, oldBuild);
    assert.match(label.text, / 2$/);
    // The page and its worker are both of the new build.
    const served = await page.evaluate(async () => {
      const cached = await caches.keys();
      return cached;
    });
    assert.deepEqual(served, [`zarvello-${newBuildId}`]);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('declining the privacy terms ends on a screen that starts the game again', async () => {
  const { context, page, problems } = await openBrowser();
  try {
    await page.goto(address);
    await tapOnce(page, 'DisagreeButton', () => page.isVisible('#end'));
    assert.match(await page.textContent('#end'), /did not agree/);
    const box = await page.locator('#start-again').boundingBox();
    await Promise.all([page.waitForEvent('load'),
                       page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2)]);
    // Asked again, and answered this time.
    await tapOnce(page, 'AgreeButton', () => gone(page, 'AgreeButton'));
    assert.equal(await page.isVisible('#end'), false);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('the policy button opens the privacy policy from our own site', async () => {
  const { context, page, problems } = await openBrowser();
  try {
    await page.goto(address);
    await tapOnce(page, 'AgreeButton', () => gone(page, 'AgreeButton'));
    await tapUntil(page, 'OptionsButton', () => ready(page, 'PrivacyButton'));
    await tapUntil(page, 'PrivacyButton', () => ready(page, 'PolicyButton'));
    const opened = [];
    context.on('page', (tab) => opened.push(tab));
    const policy = await tapUntil(page, 'PolicyButton', () => opened[0]);
    await policy.waitForLoadState();
    assert.equal(policy.url(), new URL('PrivacyPolicy/policy.html', address).href);
    assert.equal(await policy.textContent('h1'), 'Zarvello privacy policy');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('the screen is kept awake on a level and let go while the page is hidden', async () => {
  const { context, page, problems } = await openBrowser();
  try {
    await page.goto(address);
    await waitFor(page, 'LevelLabel', NUMBERED);
    await until(page, 'window.zarvello.screenKeptAwake()', 'the wake lock');
    // Headless chromium shows every page, so the page is told it is hidden and shown again as
    // a phone's browser tells it when the player switches apps.
    const show = (hidden) => page.evaluate((isHidden) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => isHidden });
      Object.defineProperty(document, 'visibilityState',
                            { configurable: true, get: () => (isHidden ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await show(true);
    await until(page, '!window.zarvello.screenKeptAwake()', 'the wake lock let go');
    await show(false);
    await until(page, 'window.zarvello.screenKeptAwake()', 'the wake lock taken again');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('a browser that prefers Polish gets the game in Polish', async () => {
  const { context, page, problems } = await openBrowser({ locale: 'pl-PL' });
  try {
    await page.goto(address);
    const label = await waitFor(page, 'LevelLabel', NUMBERED);
    assert.equal(label.text, 'Poziom 1');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// The share of the page's main thread that was busy over `seconds`, from chromium's own metrics.
async function mainThreadBusy(session, seconds) {
  const read = async () => {
    const { metrics } = await session.send('Performance.getMetrics');
    const value = (name) => metrics.find((metric) => metric.name === name).value;
    return { busy: value('TaskDuration'), at: value('Timestamp') };
  };
  const start = await read();
  await new Promise((wake) => setTimeout(wake, seconds * 1000));
  const end = await read();
  return (end.busy - start.busy) / (end.at - start.at);
}

// Tells the page it is hidden or shown, as a phone's browser does when the player switches apps
// or the screen goes off: headless chromium never hides a page itself.
function tellHidden(page, hidden) {
  return evaluate(page, `(() => {
    Object.defineProperty(document, 'hidden', { value: ${hidden}, configurable: true });
    Object.defineProperty(document, 'visibilityState',
                          { value: '${hidden ? 'hidden' : 'visible'}', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
}

// How many frames the game has run.
function framesRun(page) {
  return evaluate(page, 'Module.framesRun || 0');
}

// The game's frames while `action` runs and for `seconds` after, from the page's animation
// frames: how many ran, and how many a second from the first to the last.
async function framesWhile(page, action, seconds) {
  await evaluate(page, `(() => {
    const times = [];
    let seen = Module.framesRun;
    window.frameTimes = times;
    window.sampling = true;
    (function sample(time) {
      if (Module.framesRun !== seen) {
        seen = Module.framesRun;
        times.push(time);
      }
      if (window.sampling) requestAnimationFrame(sample);
    })(performance.now());
  })()`);
  await action();
  await new Promise((wake) => setTimeout(wake, seconds * 1000));
  const times = await evaluate(page, '(window.sampling = false, window.frameTimes)');
  const span = times.length > 1 ? (times[times.length - 1] - times[0]) / 1000 : 0;
  return { frames: times.length, perSecond: span > 0 ? (times.length - 1) / span : 0 };
}

// Chromium's trace of the page, in the categories named, while `action` runs: its events.
async function traceWhile(page, categories, action) {
  const session = await page.context().newCDPSession(page);
  try {
    const events = [];
    session.on('Tracing.dataCollected', ({ value }) => events.push(...value));
    await session.send('Tracing.start', { categories, transferMode: 'ReportEvents' });
    await action();
    const complete = new Promise((done) => session.once('Tracing.tracingComplete', done));
    await session.send('Tracing.end');
    await complete;
    return events;
  } finally {
    await session.detach();
  }
}

// Of the page's animation-frame callbacks in a trace, how many ran and how many waited for
// chromium's GPU process (a call the process must answer before the script goes on).
function framesWaitingForGpu(events) {
  const spans = events.filter((event) => event.ph === 'X');
  const frames = spans.filter((event) => event.name === 'FireAnimationFrame');
  const waits = spans.filter((event) => event.name === 'ImplementationBase::WaitForCmd');
  const waiting = frames.filter((frame) => waits.some((wait) =>
    wait.pid === frame.pid && wait.tid === frame.tid && wait.ts >= frame.ts &&
    wait.ts < frame.ts + frame.dur));
  return { frames: frames.length, waiting: waiting.length };
}

// Resolves once the game has run no frame for half a second.
async function settled(page) {
  for (let seen = await framesRun(page); ;) {
    await new Promise((wake) => setTimeout(wake, 500));
    const now = await framesRun(page);
    if (now === seen) {
      return;
    }
    seen = now;
  }
}

// The page as it shows now, and as it shows once the game has drawn its whole picture again
// (the canvas resized to a pixel narrower and back), both as PNG.
async function shownAndDrawnWhole(page) {
  await settled(page);
  const shown = await page.screenshot();
  const { width, height } = PHONE.viewport;
  for (const size of [{ width: width - 1, height }, { width, height }]) {
    const before = await framesRun(page);
    await page.setViewportSize(size);
    await until(page, `Module.framesRun > ${before}`, 'a frame at the new size');
  }
  await settled(page);
  return { shown, whole: await page.screenshot() };
}

// The median of `values`.
function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// An untouched level 2 with the CPU as it is and slowed 4x, then morphs with the CPU slowed 4x,
// in a page chromium composites `compositing` (on its GPU process with `gpu`); with `holds` the
// morphs must hold 60 frames a second.
async function restAndMorph({ compositing, gpu, holds }) {
  const { context, page, problems } = await openBrowser({ gpu });
  try {
    await page.goto(address);
    await waitFor(page, 'LevelLabel', NUMBERED);
    await waitFor(page, 'HintPoints', 'object.text !== null');
    await tapOnce(page, 'AgreeButton', () => gone(page, 'AgreeButton'));
    // Level 2, where nothing glows: the first level solved, and the page opened again.
    await tap(page, `WaveButton_${levels[0].answerIDs[0]}`);
    await until(page, SOUND_RUNS);
    await waitFor(page, 'NextLevelButton', 'object.tap !== null');
    await page.evaluate(() => window.zarvello.saved());
    await page.reload();
    const label = await waitFor(page, 'LevelLabel', NUMBERED);
    assert.match(label.text, / 2$/);
    await waitFor(page, 'HintPoints', 'object.text !== null');
    // No key of the game's: it only lets the sound go in the reloaded page.
    await page.keyboard.press('KeyA');
    await until(page, SOUND_RUNS);

    const session = await context.newCDPSession(page);
    await session.send('Performance.enable');
    // At rest the loop asks for no animation frames; what is left is mostly the sound output's
    // callbacks. A loop on a zero-delay timer kept it a fifth busy, half at 4x.
    for (const { rate, most } of [{ rate: 1, most: 0.03 }, { rate: 4, most: 0.06 }]) {
      await session.send('Emulation.setCPUThrottlingRate', { rate });
      await new Promise((wake) => setTimeout(wake, 1000));
      const busy = await mainThreadBusy(session, 5);
      console.log(`idle on level 2, composited ${compositing}, CPU slowed ${rate}x: main thread ${
        (busy * 100).toFixed(2)} % busy`);
      assert.ok(busy <= most, `${(busy * 100).toFixed(2)} % busy at ${rate}x, more than ${most * 100} %`);
    }

    // The phone has three device pixels to the CSS pixel; the canvas is drawn at two.
    const [pixels, cssPixels] = await evaluate(
      page, '[Module.canvas.width, Module.canvas.getBoundingClientRect().width]');
    assert.ok(pixels <= 2 * cssPixels, `a canvas ${pixels} pixels wide for ${cssPixels} CSS pixels`);
    assert.ok(pixels >= 1.9 * cssPixels, `a canvas ${pixels} pixels wide for ${cssPixels} CSS pixels`);

    // A wave switched on and off: each morph of the sum takes a quarter of a second, drawn in
    // every frame, also when it starts after a rest.
    await session.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const wrong = levels[1].waves.findIndex((_, index) => !levels[1].answerIDs.includes(index));
    const wave = await waitFor(page, `WaveButton_${wrong}`, 'object.tap !== null && object.over === null');
    const switchWave = () => page.touchscreen.tap(wave.tap[0], wave.tap[1]);
    // Sets of eight morphs. Another program's burst on a shared machine can slow a whole set, so
    // where the morphs must hold 60 a set short of it is measured again, at most MORPH_SETS
    // times; every set is printed, and every morph of every set must reach the floors.
    const sets = [];
    while (sets.length === 0 ||
           (holds && sets.length < MORPH_SETS && sets[sets.length - 1].rate < MORPH_HOLDS)) {
      const morphs = [];
      for (let i = 0; i < 8; i += 1) {
        morphs.push(await framesWhile(page, switchWave, 0.6));
      }
      sets.push({ morphs, rate: median(morphs.map(({ perSecond }) => perSecond)) });
    }
    // Two more, traced: a frame's script that waits for the GPU process to answer is late
    // whenever that process is busy (drawing the page before, or on a loaded machine).
    const traced = framesWaitingForGpu(
      await traceWhile(page, 'devtools.timeline,gpu', async () => {
        for (let i = 0; i < 2; i += 1) {
          await switchWave();
          await new Promise((wake) => setTimeout(wake, 600));
        }
      }));
    await session.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    // Each morph drew only the area it changed into the canvas, which kept the rest.
    const { shown, whole } = await shownAndDrawnWhole(page);
    assert.ok(shown.equals(whole), 'the picture after the morphs differs from the one drawn whole');
    for (const { morphs, rate } of sets) {
      console.log(`morphs on level 2, composited ${compositing}, CPU slowed 4x: ${morphs.map(
        ({ frames, perSecond }) => `${frames} frames, ${perSecond.toFixed(1)} a second`).join('; ')}; median ${
        rate.toFixed(1)} a second`);
      for (const { frames, perSecond } of morphs) {
        assert.ok(frames >= MORPH_FRAMES, `a morph of ${frames} frames`);
        assert.ok(perSecond >= MORPH_RATE, `a morph at ${perSecond.toFixed(1)} frames a second`);
      }
    }
    console.log(`${traced.waiting} of ${traced.frames} traced frames waited for the GPU process`);
    assert.ok(traced.frames >= 2 * MORPH_FRAMES, `${traced.frames} frames traced`);
    assert.equal(traced.waiting, 0, `${traced.waiting} of ${traced.frames} frames waited for the GPU process`);
    const { rate } = sets[sets.length - 1];
    if (holds) {
      assert.ok(rate >= MORPH_HOLDS, `morphs at a median of ${rate.toFixed(1)} frames a second, ${
        sets.length} sets`);
    } else if (gpu) {
      console.log(`not held to ${MORPH_HOLDS} a second: ${os.cpus().length} cores, fewer than ${
        CORES_FOR_GPU_EMULATION} for the page and SwiftShader`);
    }
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
}

// The same page as chromium composites it by default in a headless test (in software) and as a
// phone's browser does (on the GPU). In software chromium reads the whole canvas back from WebGL
// in every frame, through the GPU process, and on a loaded machine that read is often late: there
// the morphs are printed and held to the floors only.
for (const measure of [
  { compositing: 'in software', gpu: false, holds: false },
  { compositing: 'on the GPU process', gpu: true,
    holds: os.cpus().length >= CORES_FOR_GPU_EMULATION },
]) {
  test(`an untouched level rests, and a morph plays its frames with the CPU slowed 4x (composited ${
    measure.compositing})`, () => restAndMorph(measure));
}

test('a hidden page runs no frames and suspends its sound, and both come back when it shows', async () => {
  const { context, page, problems } = await openBrowser();
  try {
    await page.goto(address);
    await waitFor(page, 'LevelLabel', NUMBERED);
    await tapOnce(page, 'AgreeButton', () => gone(page, 'AgreeButton'));
    await until(page, SOUND_RUNS);
    // The first level's glow pulses, so frames run while the page shows.
    const before = await framesRun(page);
    await until(page, `Module.framesRun > ${before} + 5`, 'the glow\'s frames');

    await tellHidden(page, true);
    await until(page, "Module.SDL2.audioContext.state === 'suspended'");
    const hidden = await framesRun(page);
    await new Promise((wake) => setTimeout(wake, 1500));
    assert.equal(await framesRun(page), hidden, 'frames ran while hidden');

    await tellHidden(page, false);
    await until(page, SOUND_RUNS);
    await until(page, `Module.framesRun > ${hidden} + 5`, 'the frames once shown');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// From the page's start, notes at every animation frame which controls a press would reach (the
// list the screen-reader layer follows) and when the last touch began. In the page,
// `reachableAt(source, since)` is the first time at or after `since` (performance.now()) that a
// control whose name matches the pattern `source` was reachable, null before it was.
function watchControls(page) {
  return page.addInitScript(() => {
    const frames = [];
    const look = () => {
      if (window.Module && window.Module.calledRun) {
        const state = JSON.parse(window.Module.ccall('zarvello_controls', 'string', [], []));
        if (state) {
          frames.push([performance.now(), state.controls.map((control) => control.name)]);
        }
      }
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
    window.reachableAt = (source, since) => {
      const pattern = new RegExp(source);
      const frame = frames.find(([at, names]) => at >= since && names.some((name) => pattern.test(name)));
      return frame ? frame[0] : null;
    };
    window.lastTouch = null;
    addEventListener('touchstart', () => { window.lastTouch = performance.now(); }, true);
  });
}

const ANY_WAVE = '^Wave \\d+$';
const NEXT_LEVEL = '^Next level$';

// When a control matching `source` was first reachable at or after `since`, once it has been.
function reachable(page, source, since) {
  return until(page, `window.reachableAt(${JSON.stringify(source)}, ${since})`,
               `a control matching ${source}`);
}

test('a returning player taps a wave within 2 s of the first frame, the next level 2.5 s after solving', async () => {
  const { context, page, problems } = await openBrowser();
  try {
    await watchControls(page);
    await page.goto(address);
    await tapUntil(page, 'AgreeButton', () => gone(page, 'AgreeButton'));
    await tap(page, `WaveButton_${levels[0].answerIDs[0]}`);
    await waitFor(page, 'NextLevelButton', 'object.tap !== null');
    await page.evaluate(() => window.zarvello.saved());

    // Back on level 2, consent given: nothing between the player and the waves but the start.
    await page.reload();
    const firstFrame = await until(page, 'window.zarvello.firstFrameTime');
    const firstWave = await reachable(page, ANY_WAVE, 0);
    const start = firstWave - firstFrame;

    // The last answer wave's tap solves the level; "Next level" is tapped as soon as it takes a
    // tap, and the time it took the test to see that is left out.
    const answers = levels[1].answerIDs;
    for (const id of answers.slice(0, -1)) {
      await tap(page, `WaveButton_${id}`);
    }
    await tap(page, `WaveButton_${answers.at(-1)}`);
    const solved = await until(page, 'window.lastTouch');
    const next = await reachable(page, NEXT_LEVEL, solved);
    await tapUntil(page, 'NextLevelButton', () => gone(page, 'NextLevelButton'));
    const nextTap = await evaluate(page, 'window.lastTouch');
    const nextWave = await reachable(page, ANY_WAVE, nextTap);
    const label = await waitFor(page, 'LevelLabel', NUMBERED);
    assert.match(label.text, / 3$/);
    const toPanel = next - solved;
    const toWaves = nextWave - nextTap;
    console.log(`returning start: first wave ${Math.round(start)} ms after the first frame; ` +
                `solving tap to "Next level" ${Math.round(toPanel)} ms, "Next level" to the next ` +
                `level's waves ${Math.round(toWaves)} ms, ${Math.round(toPanel + toWaves)} ms in all`);
    assert.ok(start <= 2000, `the first wave took ${start} ms`);
    assert.ok(toPanel + toWaves <= 2500, `the next level took ${toPanel + toWaves} ms`);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('a refused tap and a solve vibrate the phone, and nothing does while sound is off', async () => {
  const { context, page, problems } = await openBrowser();
  try {
    await page.addInitScript(() => {
      window.vibrations = [];
      navigator.vibrate = (pattern) => {
        window.vibrations.push(pattern);
        return true;
      };
    });
    await page.goto(address);
    await tapUntil(page, 'AgreeButton', () => gone(page, 'AgreeButton'));
    // The first level takes taps only on its answer wave.
    const blocked = levels[0].waves.findIndex((_, index) => !levels[0].answerIDs.includes(index));
    // Taps at the consent button before its panel shows land on the level beneath, on a wave
    // the guidance keeps shut; only what follows counts.
    await evaluate(page, 'window.vibrations.length = 0');
    await tap(page, `WaveButton_${blocked}`);
    await until(page, 'window.vibrations.length === 1', 'a vibration for the refused tap');
    await tap(page, `WaveButton_${levels[0].answerIDs[0]}`);
    await until(page, 'window.vibrations.length === 2', 'a vibration for the solve');

    await tapUntil(page, 'NextLevelButton', () => gone(page, 'NextLevelButton'));
    await waitFor(page, 'LevelLabel', 'object.text !== null && / 2$/.test(object.text)');
    await tap(page, 'AudioButton');
    for (const id of levels[1].answerIDs) {
      await tap(page, `WaveButton_${id}`);
    }
    await waitFor(page, 'NextLevelButton', 'object.tap !== null');
    assert.equal(await evaluate(page, 'window.vibrations.length'), 2);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('on a slow link a first visit shows its download, and a repeat visit starts from the cache', async () => {
  const { context, page, problems } = await openBrowser();
  try {
    await watchControls(page);
    await recordLoadingLine(page);
    // A weak phone on a weak mobile link: 150 ms there and back, 180 kB/s, the CPU 4x slower.
    const session = await context.newCDPSession(page);
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', {
      offline: false, latency: 150, downloadThroughput: 180000, uploadThroughput: 180000,
    });
    await session.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const seconds = (ms) => (ms / 1000).toFixed(1);

    await page.goto(address);
    const firstFrame = await until(page, 'window.zarvello.firstFrameTime');
    const firstWave = await reachable(page, ANY_WAVE, 0);
    const consent = await reachable(page, '^I agree$', 0);
    const progress = await page.evaluate(() => window.loadingTexts);
    console.log(`slow link, first visit: first frame ${seconds(firstFrame)} s, first tappable ` +
                `wave ${seconds(firstWave)} s, consent panel ${seconds(consent)} s ` +
                `(${progress.length} steps of progress)`);
    // The loading line counts up while the game comes in.
    const percents = progress.map((text) => /^Loading… (\d+) %$/.exec(text)).filter(Boolean)
      .map((found) => Number(found[1]));
    assert.ok(new Set(percents).size >= 5, progress.join(' | '));
    assert.deepEqual(percents, [...percents].sort((a, b) => a - b));

    await tapUntil(page, 'AgreeButton', () => gone(page, 'AgreeButton'));
    await workerInCharge(page);
    await page.evaluate(() => window.zarvello.saved());
    await page.reload();
    const againFrame = await until(page, 'window.zarvello.firstFrameTime');
    const againWave = await reachable(page, ANY_WAVE, 0);
    console.log(`slow link, repeat visit: first frame ${seconds(againFrame)} s, first tappable ` +
                `wave ${seconds(againWave)} s, no consent panel (agreed before)`);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('a landscape tablet plays with the plot beside the waves, and turning it keeps the level', async () => {
  const { context, page, problems } = await openBrowser(
    { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2 });
  try {
    await page.goto(address);
    await waitFor(page, 'LevelLabel', NUMBERED);
    // The canvas takes the whole landscape page: the layout, not a letterbox, uses the width.
    const canvas = await page.evaluate(() => {
      const box = document.getElementById('canvas').getBoundingClientRect();
      return [box.width, box.height];
    });
    assert.deepEqual(canvas, [1024, 768]);
    await tapUntil(page, 'AgreeButton', () => gone(page, 'AgreeButton'));

    // The waves on the right half; the plot's column, with the offset control under the plot,
    // on the left.
    const answer = `WaveButton_${levels[0].answerIDs[0]}`;
    const wave = await waitFor(page, answer, 'object.tap !== null');
    const slider = await waitFor(page, 'OffsetSlider', 'object.tap !== null');
    assert.ok(wave.tap[0] > 512 && slider.tap[0] < 512, `wave ${wave.tap}, slider ${slider.tap}`);

    // Turned to portrait mid-level and back: the taps find the waves where they went.
    await page.setViewportSize({ width: 768, height: 1024 });
    await until(page, `((wave, slider) => wave && wave.tap && slider && slider.tap &&
        wave.tap[1] > slider.tap[1])(
        window.zarvello.describe(${JSON.stringify(answer)}),
        window.zarvello.describe('OffsetSlider'))`, 'the waves under the plot');
    await page.setViewportSize({ width: 1024, height: 768 });
    await until(page, `((object) => object && object.tap && object.tap[0] > 512)(
        window.zarvello.describe(${JSON.stringify(answer)}))`, 'the waves beside the plot');
    const label = await waitFor(page, 'LevelLabel', NUMBERED);
    assert.match(label.text, / 1$/);

    await tap(page, answer);
    await tapUntil(page, 'NextLevelButton', () => gone(page, 'NextLevelButton'));
    const next = await waitFor(page, 'LevelLabel', NUMBERED + ' && / 2$/.test(object.text)');
    assert.match(next.text, / 2$/);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
