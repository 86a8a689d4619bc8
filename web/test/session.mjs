// Plays the browser build in headless Chromium: the first frame, a quick buy by touch,
// the save kept across a reload, a login and a cloud save brought back on a second
// device, analytics posted to a collector, and the frame cost of a full garden.
// Usage: node session.mjs DIST_DIR SCREENSHOT.png   (prints figures; exits 1 on a failure)
// PURRLOX_CLOUD names the purrlox-cloud program the page's account calls go to.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { execFileSync, spawn } from 'node:child_process';
import { chromium } from 'playwright-core';

const [dist, shot] = process.argv.slice(2);
const fail = (message) => { console.error('web session: ' + message); process.exit(1); };

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'purrlox-web-'));

// The accounts server, on a free port with its own database.
const cloudProgram = process.env.PURRLOX_CLOUD;
if (!cloudProgram || !fs.existsSync(cloudProgram)) fail('PURRLOX_CLOUD must name the purrlox-cloud program');
const cloud = spawn(cloudProgram, ['--db', path.join(profile, 'cloud.sqlite'), '--port', '0', '--quiet'],
                    { stdio: ['ignore', 'pipe', 'inherit'] });
const cloudPort = await new Promise((resolve, reject) => {
  let text = '';
  cloud.stdout.on('data', (chunk) => {
    text += chunk;
    const m = /listening on (\d+)/.exec(text);
    if (m) resolve(Number(m[1]));
  });
  cloud.on('exit', (code) => reject(new Error('purrlox-cloud ended with ' + code)));
});
process.on('exit', () => cloud.kill());

// A static server on a free port, as any web host would serve the folder.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
// It also answers as the remote-settings service would, collects analytics posts, and
// passes the account calls on to purrlox-cloud, as a host serving both would.
const remote = JSON.stringify({ free_upgrade_times: 7 });
const accountCalls = [];  // "METHOD /path STATUS"
const collected = [];     // the analytics batches, parsed
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://host').pathname);
  if (name === '/remote.json') {
    res.writeHead(200, { 'Content-Type': 'application/json' });
    res.end(remote);
    return;
  }
  if (name === '/collect' && req.method === 'POST') {
    const parts = [];
    req.on('data', (c) => parts.push(c));
    req.on('end', () => {
      try { collected.push(JSON.parse(Buffer.concat(parts).toString('utf8'))); } catch (e) { collected.push(null); }
      res.writeHead(200, { 'Content-Type': 'application/json' });
      res.end('{}');
    });
    return;
  }
  if (name.startsWith('/cloud/') || name.startsWith('/social/')) {
    const headers = {};
    for (const h of ['content-type', 'content-length', 'authorization']) if (req.headers[h]) headers[h] = req.headers[h];
    const pass = http.request({ host: '127.0.0.1', port: cloudPort, method: req.method, path: req.url, headers }, (answer) => {
      accountCalls.push(`${req.method} ${name} ${answer.statusCode}`);
      res.writeHead(answer.statusCode, { 'Content-Type': answer.headers['content-type'] || 'application/json' });
      answer.pipe(res);
    });
    pass.on('error', () => { res.writeHead(502); res.end(); });
    req.pipe(pass);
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
// A null text removes the file; a name ending in "/" with null empties that folder.
async function seedAndReload(files) {
  await page.evaluate(async (files) => {
    Module.pauseMainLoop();
    const exists = (p) => { try { FS.stat(p); return true; } catch (e) { return false; } };
    for (const [name, text] of Object.entries(files)) {
      const full = '/data/' + name;
      if (text === null && name.endsWith('/')) {
        if (exists(full)) for (const f of FS.readdir(full)) if (f !== '.' && f !== '..') FS.unlink(full + f);
      } else if (text === null) {
        if (exists(full)) FS.unlink(full);
      } else {
        FS.mkdirTree('/data/' + path_dir(name));
        FS.writeFile(full, text);
      }
    }
    function path_dir(n) { return n.includes('/') ? n.slice(0, n.lastIndexOf('/')) : ''; }
    await new Promise((resolve, reject) => FS.syncfs(false, (err) => (err ? reject(err) : resolve())));
  }, files);
  await open();
}
// Taps the middle of the interface object `name`, once it shows (within 10 s).
async function tapObject(name) {
  let rect = null;
  for (let i = 0; i < 100 && !rect; i++) {
    rect = await objectCentre(name);
    if (!rect) await page.waitForTimeout(100);
  }
  if (!rect) fail(`no object ${name} on screen`);
  await page.touchscreen.tap(rect.x, rect.y);
}
function objectCentre(name) {
  return page.evaluate((name) => {
    const at = Module.ccall('purrlox_object_rect', 'number', ['string'], [name]);
    if (!at) return null;
    const r = Array.from(new Float32Array(Module.HEAPF32.buffer, at, 4));
    const box = Module.canvas.getBoundingClientRect();
    const sx = box.width / Module.canvas.width, sy = box.height / Module.canvas.height;
    return { x: box.left + (r[0] + r[2] / 2) * sx, y: box.top + (r[1] + r[3] / 2) * sy };
  }, name);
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
// The accounts on the server behind the page's own host, and analytics posted to it.
services.accounts.backend = 'network';
services.accounts.serverUrl = url.replace(/\/$/, '');
services.analytics.collectorUrl = url + 'collect';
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

// 3. The player makes an account with a touch (the suggested name and cat) and leaves
// again, which uploads the garden to the cloud. A second device with the same account
// key and nothing else logs in and takes the cloud copy: the bought cat comes back.
const hasPopup = (s, name) => (s.popups || []).includes(name);
await tapObject('fbMainGameButton');
await tapObject('signInConfirmBtn');
const signedIn = await waitForState((s) => s.accounts.socialLoggedIn && s.accounts.cloudLoggedIn && s.accounts.playFabId,
                                    'the social and cloud login');
await page.waitForTimeout(500);
await page.evaluate(() => window.dispatchEvent(new Event('blur')));
await waitForState((s) => s.accounts.lastUpload === 'saved', 'the cloud upload');
await page.evaluate(() => window.dispatchEvent(new Event('focus')));
const uploaded = await dump();
for (const call of ['POST /social/login 200', 'POST /cloud/login 200', 'POST /cloud/userdata 200'])
  if (!accountCalls.includes(call)) fail(`no ${call} among the account calls: ${accountCalls.join(', ')}`);
await seedAndReload({ 'settings.json': played, 'DataGame/': null, 'social_session.json': null, 'cloud_sync.json': null });
await waitForState((s) => inGarden(s) && catsOnBoard(s) === 0, 'the second device with an empty garden');
await page.waitForTimeout(2000);
await tapObject('fbMainGameButton');
await waitForState((s) => hasPopup(s, 'changeDataPopup'), 'the choice of the cloud copy');
await page.waitForTimeout(500);
await tapObject('changeDataYesBtn');
// Both copies are at the same level, so the game asks once more.
await waitForState((s) => hasPopup(s, 'doubleCheckPopup'), 'the second question');
await page.waitForTimeout(500);
await tapObject('doubleCheckYesBtn');
const restored = await waitForState((s) => catsOnBoard(s) === 1 && !hasPopup(s, 'changeDataPopup'), 'the cloud copy restored');
if (restored.accounts.fbId !== signedIn.accounts.fbId) fail('another account on the second device: ' + JSON.stringify(restored.accounts));
if (restored.level !== uploaded.level) fail(`level ${restored.level} restored, ${uploaded.level} uploaded`);
if (!accountCalls.includes('GET /cloud/userdata 200')) fail('the cloud copy was never read: ' + accountCalls.join(', '));
if (shot) await page.screenshot({ path: shot.replace(/\.png$/, '') + '-cloud.png' });

// 4. The analytics of these sessions reached the collector, in batches of events.
for (let i = 0; i < 100 && !collected.length; i++) await page.waitForTimeout(100);
const events = collected.flat();
if (!collected.length || collected.some((b) => !Array.isArray(b)) ||
    !events.every((e) => e && typeof e.time === 'string' && typeof e.service === 'string' && typeof e.name === 'string'))
  fail('no analytics batches posted: ' + JSON.stringify(collected).slice(0, 300));

// 5. The frame cost of a full garden: twelve cats sitting and eight fishing.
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

console.log(JSON.stringify({ firstFrameMs: Math.round(firstFrameMs), accountCalls: accountCalls.length,
                              analyticsBatches: collected.length, analyticsEvents: events.length, fullGardenFrameMs: { mean: +mean.toFixed(2), p95: +p95.toFixed(2), frames: times.length } }));
await context.close();
server.close();
cloud.kill();
fs.rmSync(profile, { recursive: true, force: true });
