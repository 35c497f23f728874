// Plays the browser version in Debian's headless chromium on a phone-sized touch screen: the
// first level solved with a tap, the progress kept across a reload, and a start without a
// network once the page has been visited. Needs the build of `tools/web.sh --build`.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync, spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, test } = require('node:test');
const { chromium } = require('playwright-core');

const root = path.resolve(__dirname, '../..');
const site = process.env.ZARVELLO_WEB_SITE || path.join(root, 'build/web/site');
const levels = JSON.parse(fs.readFileSync(path.join(root, 'assets/levels.json'), 'utf8')).levels;

// A phone in portrait: CSS pixels, three device pixels each, touch and no mouse.
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const WAIT = { timeout: 30000, polling: 100 };
// The level label once the level has put its number in.
const NUMBERED = 'object.text !== null && / \\d+$/.test(object.text)';

let server;
let address;
const profiles = [];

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

async function openBrowser(options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zarvello-chromium-'));
  profiles.push(profile);
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync'];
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

// The named object as the page's probe describes it, once `ready` holds for it.
async function waitFor(page, name, ready) {
  const handle = await page.waitForFunction(
    ({ name, ready }) => {
      const object = window.zarvello.describe(name);
      return object && new Function('object', `return ${ready}`)(object) ? object : null;
    },
    { name, ready }, WAIT);
  return handle.jsonValue();
}

// A finger's tap where the named object's tap lands, once nothing of the UI covers it.
async function tap(page, name) {
  const object = await waitFor(page, name, 'object.tap !== null && object.over === null');
  await page.touchscreen.tap(object.tap[0], object.tap[1]);
}

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'zarvello.wasm')),
            `no browser build in ${site}: run bash tools/web.sh --build`);
  server = spawn('python3', [path.join(root, 'tools/web_serve.py'), site, '0'],
                 { stdio: ['ignore', 'pipe', 'inherit'] });
  address = await new Promise((resolve, reject) => {
    server.once('exit', (code) => reject(new Error(`the web server stopped with status ${code}`)));
    server.stdout.on('data', (data) => {
      const found = /http:\/\/\S+/.exec(String(data));
      if (found) {
        resolve(found[0]);
      }
    });
  });
});

after(() => {
  server?.kill();
  for (const profile of profiles) {
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('a tap solves the first level and the progress survives a reload', async () => {
  const { context, page, problems } = await openBrowser();
  try {
    await page.goto(address);
    const label = await waitFor(page, 'LevelLabel', NUMBERED);
    assert.match(label.text, / 1$/);
    const before = await waitFor(page, 'HintPoints', 'object.text !== null');

    await tap(page, `WaveButton_${levels[0].answerIDs[0]}`);
    // SDL's sound output runs: a browser that holds sound back until the first touch lets it
    // go on the tap (headless chromium holds nothing back, so this shows the output is up).
    await page.waitForFunction(() => Module.SDL2?.audioContext?.state === 'running', null, WAIT);
    await waitFor(page, 'NextLevelButton', 'object.tap !== null');
    const won = await waitFor(page, 'HintPoints', `object.text !== ${JSON.stringify(before.text)}`);
    await page.evaluate(() => window.zarvello.saved());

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

test('after the first visit the page starts without a network', async () => {
  const { context, page, problems } = await openBrowser();
  try {
    const transferred = [];
    page.on('response', async (response) => {
      const sizes = await response.request().sizes().catch(() => null);
      if (sizes) {
        transferred.push(sizes.responseHeadersSize + sizes.responseBodySize);
      }
    });
    await page.goto(address);
    await waitFor(page, 'LevelLabel', NUMBERED);
    const firstFrame = await page.evaluate(() => window.zarvello.firstFrameTime);
    const bytes = transferred.reduce((sum, size) => sum + size, 0);
    console.log(`first visit: ${(bytes / 1e6).toFixed(2)} MB transferred, ` +
                `first frame after ${Math.round(firstFrame)} ms`);
    await page.evaluate(() => navigator.serviceWorker.ready);

    await context.setOffline(true);
    await page.reload();
    const label = await waitFor(page, 'LevelLabel', NUMBERED);
    assert.match(label.text, / 1$/);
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
