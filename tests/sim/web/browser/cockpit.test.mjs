// The cockpit page in Debian's chromium: the panel drawn live, clicks
// forwarded to the gauges, tokens edited in the side panel, tooltips on
// hover. Starts its own `panelsim serve` on a free loopback port.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const { chromium } = await import('playwright-core').catch(() => {
  throw new Error('playwright-core is missing: run `npm ci` in tests/sim/web/browser (scripts/test does)');
});

const env = (name) => {
  if (!process.env[name]) throw new Error(`${name} is not set (ctest sets it)`);
  return process.env[name];
};
const PANELSIM = env('PANELSIM');
const GAUGES = env('PANEL_GAUGES_DIR');
const PANEL = path.join(env('PANEL_SOURCE_DIR'), 'panels', 'panel.cfg');
const SCREENSHOTS = process.env.PANEL_SCREENSHOTS || fs.mkdtempSync(path.join(os.tmpdir(), 'cockpit-shots-'));

// Places in window 0, in window pixels, from the page's own API.
let AP_MASTER;
let AIRSPEED_INDICATOR;
let COURSE_SELECTOR_UP;

let server;
let context;
let page;

function startServer() {
  const child = spawn(PANELSIM, ['serve', PANEL, '--gauges', GAUGES, '--port', '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    let printed = '';
    const timer = setTimeout(() => reject(new Error('panelsim serve printed no address')), 120000);
    child.stdout.on('data', (data) => {
      printed += data;
      const address = printed.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (address) {
        clearTimeout(timer);
        resolve({ child, url: address[0] });
      }
    });
    child.on('exit', (code) => reject(new Error(`panelsim serve stopped with status ${code}`)));
  });
}

// The RGBA bytes of a rectangle of window 0's current picture.
const windowPixels = (box) =>
  page.evaluate((b) => {
    const img = document.querySelector('.window[data-window="0"] img');
    const canvas = document.createElement('canvas');
    canvas.width = img.naturalWidth;
    canvas.height = img.naturalHeight;
    const draw = canvas.getContext('2d');
    draw.drawImage(img, 0, 0);
    return Array.from(draw.getImageData(b.x, b.y, b.width, b.height).data);
  }, box);

// Pixels of a lit lamp: clearly green.
const greenPixels = (pixels) => {
  let n = 0;
  for (let i = 0; i < pixels.length; i += 4) if (pixels[i + 1] > pixels[i] + 60 && pixels[i + 1] > pixels[i + 2] + 60) ++n;
  return n;
};

const tokenInput = (id) => page.locator(`#tokens tr[data-id="${id}"] input`);

before(async () => {
  server = await startServer();
  context = await chromium.launchPersistentContext(fs.mkdtempSync(path.join(os.tmpdir(), 'cockpit-chromium-')), {
    executablePath: '/usr/bin/chromium',
    viewport: { width: 1440, height: 860 },
    args: [
      '--headless',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
  page = await context.newPage();
  // Generous waits: ctest runs this beside the other tests, on machines of any size.
  page.setDefaultTimeout(120000);
  page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
  await page.goto(server.url);
  await page.waitForSelector('#connection.live');
  await page.waitForSelector('.window[data-window="0"] img[data-etag]');
  const panel = await page.evaluate(() => fetch('/api/panel').then((res) => res.json()));
  const gauge = (name) => panel.windows[0].gauges.find((g) => g.gauge === name);
  const box = (g) => ({ x: g.x, y: g.y, width: g.width, height: g.height });
  AP_MASTER = box(gauge('autopilot_master_button'));
  AIRSPEED_INDICATOR = box(gauge('airspeed_indicator'));
  const up = gauge('course_selector').areas.find((a) => a.cursor === 1);
  COURSE_SELECTOR_UP = { x: Math.floor(up.x + up.width / 2), y: Math.floor(up.y + up.height / 2) };
});

after(async () => {
  await context?.close();
  server?.child.kill('SIGTERM');
});

test('the page shows the panel window live beside the tokens and named variables', async () => {
  const first = Number(await page.locator('#cycle').textContent());
  await page.waitForFunction((c) => Number(document.querySelector('#cycle').textContent) > c + 5, first);
  const size = await page.locator('.window[data-window="0"] img').evaluate((img) => [img.naturalWidth, img.naturalHeight]);
  assert.deepEqual(size, [1024, 768]);
  assert.equal(await page.locator('#tokens tr[data-id="103"] td').first().textContent(), 'AUTOPILOT_ACTIVE');
  assert.ok(await page.locator('#named tr[data-key="pwrbtn weather_radar"]').count());
  fs.mkdirSync(SCREENSHOTS, { recursive: true });
  await page.screenshot({ path: path.join(SCREENSHOTS, 'cockpit.png') });
});

test('clicking the autopilot master button turns the autopilot on and lights its lamp', async () => {
  assert.equal(greenPixels(await windowPixels(AP_MASTER)), 0, 'the AP lamp starts unlit');
  await page.locator('.window[data-window="0"] .stage').click({
    position: { x: AP_MASTER.x + AP_MASTER.width / 2, y: AP_MASTER.y + AP_MASTER.height / 2 },
  });
  await page.waitForFunction(() => [...document.querySelectorAll('#log li.key')].some((li) => li.textContent.includes('AP_MASTER')));
  await page.waitForFunction(() => document.querySelector('#tokens tr[data-id="103"] input').value === '1');
  // The frame after the token change shows the lamp lit.
  const deadline = Date.now() + 60000;
  let lit = 0;
  while (lit < 20 && Date.now() < deadline) {
    await page.waitForTimeout(100);
    lit = greenPixels(await windowPixels(AP_MASTER));
  }
  assert.ok(lit >= 20, `the AP lamp shows ${lit} green pixels`);
  await page.screenshot({ path: path.join(SCREENSHOTS, 'cockpit_autopilot_on.png') });
});

test('editing a token in the side panel moves its needle', async () => {
  const before = await windowPixels(AIRSPEED_INDICATOR);
  const input = tokenInput(61);
  await input.fill('250');
  await input.press('Enter');
  await page.waitForFunction(() => [...document.querySelectorAll('#log li.token')].some((li) => li.textContent.includes('AIRSPEED (61) = 250')));
  const deadline = Date.now() + 60000;
  let changed = 0;
  while (changed === 0 && Date.now() < deadline) {
    await page.waitForTimeout(100);
    const now = await windowPixels(AIRSPEED_INDICATOR);
    changed = now.filter((v, i) => v !== before[i]).length;
  }
  assert.ok(changed > 100, `the airspeed indicator changed ${changed} bytes`);
  assert.equal(await input.inputValue(), '250');
});

test('hovering a knob shows its tooltip and the arrow cursor of its area', async () => {
  const stage = page.locator('.window[data-window="0"] .stage');
  await stage.hover({ position: COURSE_SELECTOR_UP });
  await page.waitForSelector('#tooltip:not([hidden])');
  assert.equal(await page.locator('#tooltip').textContent(), 'Course selector');
  assert.match(await stage.evaluate((s) => s.style.cursor), /n-resize/);
  await stage.hover({ position: { x: 5, y: 5 } });
  await page.waitForSelector('#tooltip[hidden]', { state: 'attached' });
});

test('pause, single cycles and night lighting from the bar', async () => {
  await page.click('#play');
  await page.waitForFunction(() => document.querySelector('#play').textContent === 'Play');
  const paused = Number(await page.locator('#cycle').textContent());
  await page.click('#step');
  await page.waitForFunction((c) => Number(document.querySelector('#cycle').textContent) === c + 1, paused);

  const img = page.locator('.window[data-window="0"] img');
  const day = await img.getAttribute('data-etag');
  await page.click('#lighting');
  await page.waitForFunction(() => document.querySelector('#lighting').textContent === 'Day');
  await page.waitForFunction((etag) => document.querySelector('.window[data-window="0"] img').dataset.etag !== etag, day);
  await page.screenshot({ path: path.join(SCREENSHOTS, 'cockpit_night.png') });
  await page.click('#lighting');
  await page.click('#play');
});

test('sounds start and stop as the simulator plays them', async () => {
  // Each step hands the page one sound entry of the log; after it, the
  // sounds still playing, by file.
  const steps = [
    [{ call: 'GaugePlaySound', path: 'sound\\one.wav', name: 'first' }, ['one']],
    [{ call: 'GaugePlaySound', path: 'sound\\two.wav', name: 'second' }, ['one', 'two']],
    [{ call: 'GaugeStopSound' }, ['one', 'two']],
    [{ call: 'GaugeStopSound', name: 'SOUND\\ONE.WAV' }, ['two']],
    [{ call: 'GaugeStopSound', name: 'Second' }, []],
    [{ call: 'PlaySoundA', path: 'sound\\wave_a.wav' }, ['wave_a']],
    [{ call: 'PlaySoundA', path: 'sound\\wave_b.wav' }, ['wave_b']],
    [{ call: 'GaugePlaySound', path: 'sound\\three.wav' }, ['three', 'wave_b']],
    [{ call: 'GaugeStopSound', name: 'sound\\wave_b.wav' }, ['three', 'wave_b']],
    [{ call: 'TerminateSounds' }, ['wave_b']],
    [{ call: 'PlaySoundA' }, []],
  ];
  const playing = await page.evaluate((steps) => {
    const started = [];
    const real = window.Audio;
    window.Audio = class {
      constructor(url) {
        this.file = url.replace(/^.*\//, '').replace(/\.wav$/, '');
        this.paused = true;
        started.push(this);
      }
      play() {
        this.paused = false;
        return Promise.resolve();
      }
      pause() {
        this.paused = true;
      }
      addEventListener() {}
    };
    const box = document.querySelector('#sound');
    const wasChecked = box.checked;
    box.checked = true;
    try {
      return steps.map(([entry]) => {
        const url = entry.path ? `/sound/${entry.path.replace(/^.*\\/, '')}` : undefined;
        play({ event: 'sound', gauge: 'test', ...entry, url });
        return started.filter((a) => !a.paused).map((a) => a.file).sort();
      });
    } finally {
      window.Audio = real;
      box.checked = wasChecked;
    }
  }, steps);
  steps.forEach(([entry, expected], i) =>
    assert.deepEqual(playing[i], expected, `after step ${i + 1}, ${entry.call} ${entry.name ?? entry.path ?? ''}`)
  );
});
