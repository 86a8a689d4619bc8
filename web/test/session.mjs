// Plays the browser build in headless Chromium: the first frame, a quick buy by touch,
// the save kept across a reload, and the frame cost of a full garden.
// Usage: node session.mjs DIST_DIR SCREENSHOT.png   (prints figures; exits 1 on a failure)
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

const [dist, shot] = process.argv.slice(2);
const fail = (message) => { console.error('web session: ' + message); process.exit(1); };

// A static server on a free port, as any web host would serve the folder.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
// It also answers as the remote-settings service would.
const remote = JSON.stringify({ free_upgrade_times: 7 });
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://host').pathname);
  if (name === '/remote.json') {
    res.writeHead(200, { 'Content-Type': 'application/json' });
    res.end(remote);
    return;
  }
  const file = path.join(dist, name === '/' ? 'index.html' : path.normalize(name).replace(/^(\.\.[/\\])+/, ''));
  fs.readFile(file, (err, body) => {
    if (err) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    res.end(body);
  });
}).listen(0, '127.0.0.1');
await new Promise((resolve) => server.on('listening', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

const chrome = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser']).toString().trim();
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'purrlox-web-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: chrome, headless: true, hasTouch: true, viewport: { width: 540, height: 960 },
  args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', '--disable-quic'],
});
const page = context.pages()[0] || await context.newPage();
const errors = [];
page.on('pageerror', (e) => errors.push(e.message));

async function open() {
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.purrloxFirstFrame !== undefined, null, { timeout: 120000 });
  if (errors.length) fail('page error: ' + errors.join('; '));
}
// Replaces saved files while the game is paused (so it writes nothing over them), then reloads.
async function seedAndReload(files) {
  await page.evaluate(async (files) => {
    Module.pauseMainLoop();
    for (const [name, text] of Object.entries(files)) {
      FS.mkdirTree('/data/' + path_dir(name));
      FS.writeFile('/data/' + name, text);
    }
    function path_dir(n) { return n.includes('/') ? n.slice(0, n.lastIndexOf('/')) : ''; }
    await new Promise((resolve, reject) => FS.syncfs(false, (err) => (err ? reject(err) : resolve())));
  }, files);
  await open();
}
async function tapObject(name) {
  const rect = await page.evaluate((name) => {
    const at = Module.ccall('purrlox_object_rect', 'number', ['string'], [name]);
    if (!at) return null;
    const r = Array.from(new Float32Array(Module.HEAPF32.buffer, at, 4));
    const box = Module.canvas.getBoundingClientRect();
    const sx = box.width / Module.canvas.width, sy = box.height / Module.canvas.height;
    return { x: box.left + (r[0] + r[2] / 2) * sx, y: box.top + (r[1] + r[3] / 2) * sy };
  }, name);
  if (!rect) fail(`no object ${name} on screen`);
  await page.touchscreen.tap(rect.x, rect.y);
}
// The game's state, as the headless driver's dump prints it.
const dump = () => page.evaluate(() => JSON.parse(Module.ccall('purrlox_dump', 'string', [], []) || 'null'));
const catsOnBoard = (state) => (state ? state.spots.filter((s) => s.cat).length : 0);
async function waitForState(test, what) {
  for (let i = 0; i < 200; i++) {
    const state = await dump();
    if (state && test(state)) return state;
    await page.waitForTimeout(100);
  }
  fail('timed out waiting for ' + what + ': ' + JSON.stringify(await dump()));
}
const readSaved = (name) => page.evaluate((name) => {
  try { return FS.readFile('/data/' + name, { encoding: 'utf8' }); } catch (e) { return null; }
}, name);

// 1. A new player's first frame.
await open();
const firstFrameMs = await page.evaluate(() => Module.purrloxFirstFrame);

// 2. A player past the first tutorial stages, with remote settings, buys a cat with a
// touch, leaves (the tab loses focus, which saves) and comes back after a reload: the cat
// is still there, and the remote settings fetched without blocking a frame are kept.
const played = JSON.stringify({ Tutorial_1: { i: 1 }, Tutorial_2: { i: 1 }, Tutorial_3: { i: 1 }, Tutorial_4: { i: 1 } });
const services = JSON.parse(await readSaved('services.json'));
if (!services || !services.remoteConfig) fail('no services settings were written at the first start');
services.remoteConfig.source = url + 'remote.json';
await seedAndReload({ 'settings.json': played, 'services.json': JSON.stringify(services) });
// The window opens on the loading screen; the garden follows once it has loaded.
const inGarden = (s) => s.prefs.Tutorial_2 === 1 && s.spots.length > 0 && s.tutorial && s.tutorial.stage === 'done';
await waitForState(inGarden, 'the played game to start');
await page.waitForTimeout(2000);  // the opening picture fades out over the garden
const savesBefore = await page.evaluate(() => Module.purrloxSaved);
await tapObject('quickBuyButton');
await waitForState((s) => catsOnBoard(s) === 1, 'the bought egg');
await page.evaluate(() => window.dispatchEvent(new Event('blur')));
await page.waitForFunction((n) => Module.purrloxSaved > n && !Module.purrloxPending, savesBefore, { timeout: 20000 });
await page.evaluate(() => window.dispatchEvent(new Event('focus')));
await page.reload();
await page.waitForFunction(() => window.Module && Module.purrloxFirstFrame !== undefined, null, { timeout: 120000 });
const board = JSON.parse((await readSaved('DataGame/SpotData.json')) || '{"list":[]}');
if (!board.list.some((s) => s.catLevel > 0)) fail('the bought cat was not saved: ' + JSON.stringify(board));
await waitForState((s) => catsOnBoard(s) === 1, 'the bought cat after the reload');
const keptRemote = JSON.parse((await readSaved('remote_config.json')) || '{}');
if (!keptRemote.values || keptRemote.values.free_upgrade_times !== 7) fail('the remote settings were not fetched: ' + JSON.stringify(keptRemote));
await waitForState((s) => s.remote.free_upgrade_times === 7, 'the remote settings applied');
await page.waitForTimeout(1000);
if (shot) await page.screenshot({ path: shot });

// 3. The frame cost of a full garden: twelve cats sitting and eight fishing.
const spots = Array.from({ length: 20 }, (_, id) => ({ catLevel: 1 + (id % 10), id, isEgg: false }));
const player = { level: 20, currentExp: 0, Gold: 1e9, Gem: 0, versionData: '1.0',
                 spotsUnlocked: Array.from({ length: 20 }, (_, i) => i), catShoppingTimes: [], timeX2: 0,
                 boostersUnlocked: [], fishingEarnLevel: 0, discountShopLevel: 0 };
await seedAndReload({ 'settings.json': played, 'DataGame/SpotData.json': JSON.stringify({ list: spots }),
                      'DataGame/PData.json': JSON.stringify(player) });
await waitForState((s) => inGarden(s) && catsOnBoard(s) === 20, 'the full garden');
await page.waitForTimeout(2000);
await page.evaluate(() => { Module.purrloxFrameTimes = []; });
await page.waitForTimeout(5000);
const times = (await page.evaluate(() => Module.purrloxFrameTimes)).sort((a, b) => a - b);
const mean = times.reduce((a, b) => a + b, 0) / Math.max(1, times.length);
const p95 = times[Math.floor(times.length * 0.95)] || 0;
if (shot) await page.screenshot({ path: shot.replace(/\.png$/, '') + '-garden.png' });
if (errors.length) fail('page error: ' + errors.join('; '));

console.log(JSON.stringify({ firstFrameMs: Math.round(firstFrameMs), fullGardenFrameMs: { mean: +mean.toFixed(2), p95: +p95.toFixed(2), frames: times.length } }));
await context.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });
