// The browser build's test: serves build/web/ on 127.0.0.1, drives Debian's Chromium headless
// (WebGL through SwiftShader) with playwright-core, and plays the way a person would: waits for
// the title and the main menu, taps START and checks the difficulty screen by the state dump and
// by pixels, switches the music on the main menu, reloads and checks the switch stayed, hides
// the tab during a battle (the background), resizes the window (the letterbox, a dense screen).
// Sound must not start before the first touch. The page as a shipped site: the server's
// encodings and caching, the loading line, the page's own gestures off, Chromium's
// installability checks, a reload and a battle with the server gone, two tabs handing the game
// to each other without losing a change, a phone held upright and turned sideways, and Back
// leaving the page from the main menu.
// Any console error or page error fails the run. The bytes a first and a repeat visit download
// are asserted (at most 10 MB and 0.3 MB); printed only: the frame rate of battles (a busy one
// at two window sizes with its 95th-percentile frame time) and the time to the first title frame.
//
//   node web/test/browser-test.mjs [--runs N]      (exit code 0 when every run passed)
//   HOLDLINE_WEB_DIR=DIR node web/test/browser-test.mjs   serves DIR instead of build/web/
//   node web/test/browser-test.mjs --measure [--runs N]   only the busy battles' frame rates
//                                  (of any build, an older one too: nothing else is checked)
//
// Every wait is on a condition (the dump, a save reaching IndexedDB) with a generous limit, so
// a slow or loaded machine takes longer but does not fail.
import { spawn } from "node:child_process";
import { createRequire } from "node:module";
import { existsSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const require = createRequire(path.join(root, "build/web-node/package.json"));
const { chromium } = require("playwright-core");

const WAIT = 90_000;  // the longest any one condition may take, even on a loaded machine
const W = 960, H = 640;
const chromiumPath = process.env.HOLDLINE_CHROMIUM || "/usr/bin/chromium";
// the site to serve: build/web/ unless HOLDLINE_WEB_DIR names another (a copy with a fault in it)
const webDir = process.env.HOLDLINE_WEB_DIR || path.join(root, "build/web");

const launchOptions = {
  executablePath: chromiumPath,
  headless: true,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio",
    "--disable-background-timer-throttling", "--disable-renderer-backgrounding"],
  timeout: WAIT,
};

function fail(message) {
  throw new Error(message);
}

// Starts web/serve.py on `port` (0: a free one); resolves with the server and its address.
const servers = new Set();  // every server started, to be stopped at the end whatever happened
function serve(port = 0) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(root, "web/serve.py"), webDir, "--port", String(port), "--log-bytes"],
      { stdio: ["ignore", "pipe", "inherit"] });
    let out = "", resolved = false;
    server.sent = [];
    servers.add(server);
    server.stdout.on("data", (d) => {
      out += d;
      const lines = out.split("\n");
      out = lines.pop();
      for (const line of lines) {
        const sent = line.match(/^sent (\d+) (.*)$/);
        if (sent) server.sent.push({ bytes: Number(sent[1]), path: sent[2], at: Date.now() });
        const m = line.match(/http:\/\/127\.0\.0\.1:\d+\//);
        if (m && !resolved) {
          resolved = true;
          resolve({ server, url: m[0] });
        }
      }
    });
    server.on("exit", (code) => { if (!resolved) reject(new Error(`serve.py ended with ${code}`)); });
  });
}

// What the server sent while `during` ran, once nothing more has gone out for a second (a
// service worker may still be fetching after the page has what it needs).
async function bytesSent(server, during) {
  const from = server.sent.length;
  const result = await during();
  let seen = -1;
  while (seen !== server.sent.length) {
    seen = server.sent.length;
    await new Promise((r) => setTimeout(r, 1000));
  }
  const sent = server.sent.slice(from);
  const byPath = {};
  for (const s of sent) byPath[s.path] = (byPath[s.path] || 0) + s.bytes;
  return { result, bytes: sent.reduce((a, s) => a + s.bytes, 0), byPath };
}

// Counts audio contexts the page makes, and notes the first frame of each scene the dump shows.
function pageProbe() {
  window.__holdline = { audioContexts: 0, firstSceneAt: {}, rafFrames: 0, loadingTexts: [] };
  // every text the loading screen shows, as it changes
  const noteLoading = () => {
    const el = document.getElementById("loading");
    if (!el) return;
    const text = el.innerText.replace(/\s+/g, " ").trim();
    const seen = window.__holdline.loadingTexts;
    if (text && seen[seen.length - 1] !== text) seen.push(text);
  };
  new MutationObserver(noteLoading).observe(document, { subtree: true, childList: true, characterData: true });
  for (const name of ["AudioContext", "webkitAudioContext"]) {
    const Original = window[name];
    if (!Original) continue;
    window[name] = class extends Original {
      constructor(...args) {
        super(...args);
        window.__holdline.audioContexts++;
      }
    };
  }
  const watch = () => {
    window.__holdline.rafFrames++;
    if (window.__holdline.quiet) return;  // a measurement runs: no dump per frame to slow it
    const dump = window.holdlineStateDump && window.holdlineStateDump();
    if (dump && dump.scene && !(dump.scene in window.__holdline.firstSceneAt))
      window.__holdline.firstSceneAt[dump.scene] = performance.now();
    requestAnimationFrame(watch);
  };
  requestAnimationFrame(watch);
}

async function dump(page) {
  return page.evaluate(() => (window.holdlineStateDump ? window.holdlineStateDump() : null));
}

// page.waitForFunction, failing with what was waited for.
async function waitUntil(page, what, fn, arg, options) {
  try {
    return await page.waitForFunction(fn, arg, options);
  } catch (e) {
    fail(`timed out waiting for ${what}`);
  }
}

// Polls the dump until `test` holds; returns that dump.
async function waitForDump(page, what, test, timeout = WAIT) {
  const end = Date.now() + timeout;
  let last = null;
  while (Date.now() < end) {
    last = await dump(page);
    if (last && test(last)) return last;
    await page.waitForTimeout(50);
  }
  fail(`timed out waiting for ${what}; last dump: ${JSON.stringify(last && { scene: last.scene, frame: last.frame })}`);
}

// Waits until the game has run `frames` more steps (the menus ignore taps for a few frames
// after a scene change).
async function waitFrames(page, frames) {
  const start = (await dump(page)).frame;
  await waitForDump(page, `${frames} frames`, (d) => d.frame >= start + frames);
}

// A finger tap at design point (x, y) (origin bottom left), as mouse down and up on the canvas.
async function tap(page, x, y) {
  const box = await page.locator("#canvas").boundingBox();
  const px = box.x + (x / W) * box.width, py = box.y + ((H - y) / H) * box.height;
  await page.mouse.move(px, py);
  await page.mouse.down();
  await page.waitForTimeout(60);
  await page.mouse.up();
}

// Taps until the dump shows `test` (a tap that lands in a scene change's guard frames is
// dropped by the game, so one more is given after a while).
async function tapUntil(page, x, y, what, test, tries = 6) {
  for (let i = 0; i < tries; i++) {
    await tap(page, x, y);
    try {
      return await waitForDump(page, what, test, 4000);
    } catch (e) {
      console.log(`browser-test: note: tap ${i + 1} for ${what} did not land yet, tapping again`);
    }
  }
  fail(`${what}: no tap landed after ${tries} tries`);
}

// Waits for `n` animation frames of the page.
async function animationFrames(page, n) {
  await page.evaluate((count) => new Promise((resolve) => {
    let left = count;
    const tick = () => (--left <= 0 ? resolve() : requestAnimationFrame(tick));
    requestAnimationFrame(tick);
  }), n);
}

// Makes the page believe its tab was hidden or shown, as the browser tells it.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

async function canvasPixels(page) {
  const shot = await page.locator("#canvas").screenshot();
  return decodePng(shot);
}

// Decodes the PNG of a screenshot (8-bit RGB or RGBA, as Chromium writes them) to RGBA.
async function decodePng(buffer) {
  const zlib = await import("node:zlib");
  let pos = 8, width = 0, height = 0, colorType = 0;
  const idat = [];
  while (pos < buffer.length) {
    const len = buffer.readUInt32BE(pos), type = buffer.toString("ascii", pos + 4, pos + 8);
    const data = buffer.subarray(pos + 8, pos + 8 + len);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      colorType = data[9];
      if (data[8] !== 8 || (colorType !== 2 && colorType !== 6)) fail(`unexpected PNG format ${data[8]}/${colorType}`);
    } else if (type === "IDAT") idat.push(data);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const bpp = colorType === 6 ? 4 : 3, stride = width * bpp;
  const out = Buffer.alloc(width * height * 4), prev = Buffer.alloc(stride), line = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    raw.copy(line, 0, y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? line[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = v & 255;
    }
    line.copy(prev);
    for (let x = 0; x < width; x++) {
      const o = (y * width + x) * 4;
      out[o] = line[x * bpp];
      out[o + 1] = line[x * bpp + 1];
      out[o + 2] = line[x * bpp + 2];
      out[o + 3] = bpp === 4 ? line[x * bpp + 3] : 255;
    }
  }
  return { width, height, data: out };
}

// How far two pictures of the same size are apart: the share of pixels that differ clearly.
function differingShare(a, b) {
  let differ = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    const d = Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) + Math.abs(a.data[i + 2] - b.data[i + 2]);
    if (d > 48) differ++;
  }
  return differ / (a.width * a.height);
}

// The share of pixels that are not (nearly) black: a frame that was drawn has plenty.
function litShare(p) {
  let lit = 0;
  for (let i = 0; i < p.data.length; i += 4) if (p.data[i] + p.data[i + 1] + p.data[i + 2] > 60) lit++;
  return lit / (p.width * p.height);
}

async function openPage(browser, url, errors) {
  const context = await browser.newContext({ viewport: { width: W, height: H }, deviceScaleFactor: 1 });
  await context.addInitScript(pageProbe);
  const page = await context.newPage();
  page.on("console", (m) => {
    const text = m.text();
    if (m.type() === "error") errors.push(`console error: ${text}`);
    // The engine's own word that the renderer is not the GPU one or cannot draw what it is given.
    const renderer = text.match(/^web: drawing with the SDL (\S+) renderer, custom blending (\S+)/);
    if (renderer) page.holdlineRenderer = `${renderer[1]} ${renderer[2]}`;
    if (renderer && (renderer[1] !== "opengles2" || renderer[2] !== "on"))
      errors.push(`drawing with ${renderer[1]} and custom blending ${renderer[2]}, not opengles2 with it on`);
    if (/^SdlRenderer: /.test(text)) errors.push(`renderer trouble: ${text}`);
  });
  page.on("pageerror", (e) => errors.push(`page error: ${e.message}`));
  page.on("requestfailed", (r) => {
    const why = r.failure() ? r.failure().errorText : "";
    // a reload or a closing page cancels what is still in flight; that is no fault of the page
    if (!why.includes("ERR_ABORTED") && !(page.holdlineOffline && why.includes("ERR_CONNECTION_REFUSED"))) errors.push(`request failed: ${r.url()} ${why}`);
  });
  page.on("response", (r) => {
    if (r.status() >= 400) errors.push(`HTTP ${r.status()} for ${r.url()}`);
  });
  page.holdlineDialogs = 0;
  page.on("dialog", (d) => {
    page.holdlineDialogs++;
    d.dismiss().catch(() => {});
  });
  return { context, page };
}

async function menusAndSaves(browser, server, url, errors) {
  const { context, page } = await openPage(browser, url, errors);
  const first = await bytesSent(server, async () => {
    await page.goto(url, { timeout: WAIT });
    return waitForDump(page, "the title (LoadGame)", (d) => d.scene === "LoadGame");
  });
  const title = first.result;
  if (!title.settings) fail("the dump has no settings");
  const audioBefore = await page.evaluate(() => window.__holdline.audioContexts);
  if (audioBefore !== 0) fail(`sound started before the first touch (${audioBefore} audio contexts)`);

  const loading = await page.evaluate(() => ({
    shown: getComputedStyle(document.getElementById("loading")).display !== "none",
    bar: document.getElementById("bar").style.width,
    texts: window.__holdline.loadingTexts,
  }));
  if (loading.shown || !(parseFloat(loading.bar) >= 99.9)) fail(`the loading bar did not finish: ${JSON.stringify(loading)}`);
  // The loading screen names the game once and counts in MB and percent, with no dots of its own.
  const progress = loading.texts.filter((t) => /^Holdline Loading \d+\.\d of \d+\.\d MB \(\d{1,3}%\)$/.test(t));
  if (!progress.length) fail(`the loading screen never showed its progress in MB and percent: ${JSON.stringify(loading.texts)}`);
  for (const t of loading.texts)
    if (/\.\.|…/.test(t) || t.split("Holdline").length !== 2) fail(`the loading screen said "${t}"`);
  const finalShare = Number(progress[progress.length - 1].match(/\((\d+)%\)/)[1]);
  if (finalShare < 99) fail(`the loading screen's last progress was ${progress[progress.length - 1]}`);

  // The page takes no gesture of its own: no pull to refresh, no scrolling, no zoom.
  const guards = await page.evaluate(() => ["html", "body"].map((tag) => {
    const st = getComputedStyle(document.querySelector(tag));
    return `${tag}: ${st.touchAction} ${st.overscrollBehaviorX} ${st.overscrollBehaviorY}`;
  }));
  if (guards.join() !== "html: none none none,body: none none none") fail(`the page's own gestures are on: ${guards.join("; ")}`);

  await waitForDump(page, "the main menu", (d) => d.scene === "MainMenuScene");
  if (page.holdlineRenderer !== "opengles2 on")
    fail(`the page did not say it draws with opengles2 and custom blending (${page.holdlineRenderer})`);
  const titleAt = await page.evaluate(() => window.__holdline.firstSceneAt.LoadGame);
  await waitFrames(page, 40);
  const menuPixels = await canvasPixels(page);
  if (menuPixels.width !== W || menuPixels.height !== H) fail(`canvas is ${menuPixels.width} x ${menuPixels.height}`);
  if (litShare(menuPixels) < 0.3) fail(`the main menu looks blank (${(litShare(menuPixels) * 100).toFixed(1)}% lit)`);
  const drawing = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { w: c.width, h: c.height };
  });
  if (drawing.w !== W || drawing.h !== H) fail(`drawing buffer ${drawing.w} x ${drawing.h}, wanted ${W} x ${H}`);

  // START leads to the difficulty screen; the first touch also opens the sound.
  const type = await tapUntil(page, 850, 153, "the difficulty screen", (d) => d.scene === "TypeScene");
  await waitFrames(page, 40);
  const typePixels = await canvasPixels(page);
  const change = differingShare(menuPixels, typePixels);
  if (litShare(typePixels) < 0.3) fail("the difficulty screen looks blank");
  if (change < 0.2) fail(`the difficulty screen looks like the main menu (${(change * 100).toFixed(1)}% changed)`);
  await waitForDump(page, "sound after the first touch", () => true);
  const audioAfter = await page.evaluate(() => window.__holdline.audioContexts);
  if (audioAfter < 1) fail("no sound after the first touch");
  if (type.frame <= title.frame) fail("frames did not advance");

  // The screen's own back button leads to the main menu.
  await tapUntil(page, 106, 45, "the main menu from the difficulty screen", (d) => d.scene === "MainMenuScene");
  await waitFrames(page, 40);

  // The music switch, saved to IndexedDB and read back after a reload.
  const key = "MusicIsOpenBool";
  const before = (await dump(page)).settings[key];
  if (typeof before !== "boolean") fail(`no ${key} in the settings`);
  const savesBefore = await page.evaluate(() => Module.holdlineSaves);
  await tapUntil(page, 49, 138, "the music switch", (d) => d.settings[key] === !before);
  await waitUntil(page, "the music switch to reach IndexedDB", (n) => Module.holdlineSaves > n && !Module.holdlineSyncing, savesBefore, { timeout: WAIT });
  const repeat = await bytesSent(server, async () => {
    await page.reload({ timeout: WAIT });
    return waitForDump(page, "the main menu after the reload", (d) => d.scene === "MainMenuScene");
  });
  const after = (await dump(page)).settings[key];
  if (after !== !before) fail(`the music switch did not survive the reload (${before} -> ${after})`);
  if (first.bytes > 10e6) fail(`a first visit downloads ${first.bytes} bytes, more than 10 MB`);
  if (repeat.bytes > 0.3e6) fail(`a repeat visit downloads ${repeat.bytes} bytes, more than 0.3 MB`);

  // The manifest names the game, plays fullscreen and sideways, and its icons have their sizes.
  const manifest = await page.evaluate(async () => {
    const m = await (await fetch(document.querySelector('link[rel="manifest"]').href)).json();
    const icons = await Promise.all(m.icons.map(async (i) => {
      const img = new Image();
      img.src = new URL(i.src, location.href).href;
      await img.decode();
      return `${i.sizes}=${img.naturalWidth}x${img.naturalHeight}`;
    }));
    return { name: m.name, display: m.display, orientation: m.orientation, theme: !!m.theme_color,
      background: !!m.background_color, icons: icons.join(" ") };
  });
  if (JSON.stringify(manifest) !== JSON.stringify({ name: "Holdline", display: "fullscreen", orientation: "landscape",
    theme: true, background: true, icons: "192x192=192x192 512x512=512x512" }))
    fail(`the manifest is ${JSON.stringify(manifest)}`);

  // The switch back, so a hidden tab (the background) saves it too.
  await waitFrames(page, 40);
  await tapUntil(page, 49, 138, "the music switch back", (d) => d.settings[key] === before);
  await context.close();
  return { titleAt, firstVisit: first, repeatVisit: repeat };
}

// A battle's pace: browser frames and game steps over 600 browser frames.
async function battlePace(browser, url, errors) {
  const { context, page } = await openPage(browser, url, errors);
  await page.goto(`${url}?level=0&difficulty=1`, { timeout: WAIT });
  await waitForDump(page, "the battle", (d) => d.scene === "Game");
  await waitFrames(page, 60);
  const pace = await page.evaluate(
    () =>
      new Promise((resolve) => {
        const startFrame = window.holdlineStateDump().frame;
        let frames = 0, t0 = 0;
        const tick = (t) => {
          if (frames === 0) t0 = t;
          if (++frames > 600) {
            const seconds = (t - t0) / 1000;
            resolve({ seconds, fps: 600 / seconds, stepsPerSecond: (window.holdlineStateDump().frame - startFrame) / seconds });
          } else requestAnimationFrame(tick);
        };
        requestAnimationFrame(tick);
      }),
  );
  const d = await dump(page);
  if (d.scene !== "Game") fail(`the battle ended during the measurement (${d.scene})`);

  // Hiding the tab is the background: the battle stops; back in front it opens its pause screen.
  await setHidden(page, true);
  const hiddenAt = (await dump(page)).frame;
  await animationFrames(page, 30);
  const stillHidden = (await dump(page)).frame;
  if (stillHidden !== hiddenAt) fail(`the battle ran on in a hidden tab (${hiddenAt} -> ${stillHidden})`);
  await setHidden(page, false);
  await waitForDump(page, "the pause screen after the tab came back", (e) => e.paused === true && e.frame > stillHidden);

  // The canvas follows the window: letterboxed at 3:2 with a drawing buffer of its own size.
  await page.setViewportSize({ width: 1200, height: 700 });
  await waitUntil(page, "the canvas to follow the window", () => document.getElementById("canvas").width === 1050, null, { timeout: WAIT });
  const box = await page.locator("#canvas").boundingBox();
  if (box.x !== 75 || box.y !== 0 || box.width !== 1050 || box.height !== 700)
    fail(`the canvas is not letterboxed: ${JSON.stringify(box)}`);

  // In a battle the browser's Back and Esc hold the battle: the pause panel opens and the page
  // stays, with its own history entry in front again so that the next Back comes to the game.
  // (the second level: the first opens with its lesson, which holds the battle itself)
  const battleUrl = `${url}?level=1&difficulty=1`;
  await page.goto(battleUrl, { timeout: WAIT });
  await waitForDump(page, "the second level's battle", (e) => e.scene === "Game" && !e.paused);
  await waitFrames(page, 40);
  await page.evaluate(() => history.back());
  await waitForDump(page, "the pause panel after Back", (e) => e.paused === true);
  await waitUntil(page, "the page's history entry in front again", () => !!(history.state && history.state.holdline), null,
    { timeout: WAIT });
  if (page.url() !== battleUrl) fail(`Back in a battle left the page (${page.url()})`);
  await waitFrames(page, 40);
  await page.keyboard.press("Escape");
  await waitForDump(page, "the battle going on after Esc", (e) => e.scene === "Game" && e.paused === false);
  await waitFrames(page, 40);
  await page.keyboard.press("Escape");
  await waitForDump(page, "the pause panel after Esc", (e) => e.scene === "Game" && e.paused === true);
  if (await page.locator("#ended").isVisible()) fail("the page says that the game has ended");
  if (page.url() !== battleUrl) fail(`Esc in a battle left the page (${page.url()})`);
  await context.close();
  return pace;
}

// Frames a second over 600 browser frames of a busy battle (level 1-6 on difficulty 3, measured
// once 30 enemies are on the field) in a window of width x height, with the 95th percentile of
// the time between two frames. Printed, not asserted: a test machine's speed is no verdict.
async function busyBattle(browser, url, errors, width, height) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 1 });
  await context.addInitScript(pageProbe);
  const page = await context.newPage();
  page.on("pageerror", (e) => errors.push(`page error: ${e.message}`));
  await page.goto(`${url}?level=5&difficulty=3`, { timeout: WAIT });
  await waitForDump(page, "the busy battle", (d) => d.scene === "Game");
  const start = await waitForDump(page, "30 enemies", (d) => d.battle && d.battle.enemies.length >= 30);
  const times = await page.evaluate(() => {
    window.__holdline.quiet = true;
    return new Promise((resolve) => {
      const stamps = [];
      const tick = (t) => {
        stamps.push(t);
        if (stamps.length > 600) resolve(stamps);
        else requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
  });
  const end = await dump(page);
  await context.close();
  const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
  const seconds = (times[times.length - 1] - times[0]) / 1000;
  return {
    width, height, fps: gaps.length / seconds, p95: gaps[Math.floor(gaps.length * 0.95)],
    enemies: [start.battle.enemies.length, end.battle ? end.battle.enemies.length : 0],
    steps: end.frame - start.frame,
  };
}

// Installable: the manifest, its icons and the service worker pass Chromium's own checks. A
// browser's ordinary profile is needed (Chromium never installs from a private window).
async function installable(url, errors) {
  const { mkdtempSync, rmSync } = await import("node:fs");
  const os = await import("node:os");
  const profile = mkdtempSync(path.join(os.tmpdir(), "holdline-profile-"));
  const context = await chromium.launchPersistentContext(profile, { ...launchOptions, viewport: { width: W, height: H } });
  try {
    const page = context.pages()[0] || (await context.newPage());
    page.on("pageerror", (e) => errors.push(`page error: ${e.message}`));
    await page.goto(url, { timeout: WAIT });
    await waitForDump(page, "the main menu in a profile", (d) => d.scene === "MainMenuScene");
    await waitUntil(page, "a service worker to control the page in a profile", () => !!navigator.serviceWorker.controller, null, { timeout: WAIT, polling: 200 });
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    if (installabilityErrors.length) fail(`not installable: ${JSON.stringify(installabilityErrors)}`);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

// The main menu's buttons whose work lives outside a page: Exit is not there (a tap on its place
// asks nothing and the game plays on), Rate and More games say they are not available here.
async function menuButtons(browser, url, errors) {
  const { context, page } = await openPage(browser, url, errors);
  await page.goto(url, { timeout: WAIT });
  await waitForDump(page, "the main menu", (d) => d.scene === "MainMenuScene");
  await waitFrames(page, 40);
  const menu = await canvasPixels(page);
  await tap(page, 49, 589);
  await waitFrames(page, 40);
  if (page.holdlineDialogs) fail("Exit asked a question in a page that cannot close itself");
  if ((await dump(page)).scene !== "MainMenuScene") fail("a tap on Exit's place left the main menu");
  if (await page.locator("#ended").isVisible()) fail("a tap on Exit's place ended the game");
  const exitPlace = differingShare(menu, await canvasPixels(page));
  if (exitPlace > 0.005) fail(`a tap on Exit's place changed ${(exitPlace * 100).toFixed(1)}% of the picture`);

  const buttons = [["Rate", 138, 138]];
  if ((await dump(page)).globals.bMoreGame) buttons.push(["More games", 850, 59]);
  for (const [name, x, y] of buttons) {
    await tap(page, x, y);
    await waitFrames(page, 20);
    const plate = differingShare(menu, await canvasPixels(page));
    if (plate < 0.02) fail(`${name} shows nothing (${(plate * 100).toFixed(1)}% of the picture changed)`);
    await page.keyboard.press("Escape");  // the plate goes; the menu stays
    await waitFrames(page, 40);
    const left = differingShare(menu, await canvasPixels(page));
    if (left > 0.005 || (await dump(page)).scene !== "MainMenuScene") fail(`${name}'s plate did not go with Esc`);
  }
  await context.close();
  return buttons.map((b) => b[0]);
}

// The browser's Back where no screen of the game takes it (the main menu) leaves the page for
// the one before, in one step: the page keeps no history of its own in the way.
async function backLeaves(browser, url, errors) {
  const { context, page } = await openPage(browser, url, errors);
  await page.goto(`${url}sw.js`, { timeout: WAIT });  // any page before the game's
  await page.goto(url, { timeout: WAIT });
  await waitForDump(page, "the main menu", (d) => d.scene === "MainMenuScene");
  await waitFrames(page, 40);
  await page.evaluate(() => history.back());
  await page.waitForURL(`${url}sw.js`, { timeout: WAIT });
  await context.close();
}

// One raw answer of the server (nothing unpacked): status, headers and body bytes.
async function rawGet(url, acceptEncoding) {
  const http = await import("node:http");
  return new Promise((resolve, reject) => {
    http.get(url, { headers: acceptEncoding ? { "Accept-Encoding": acceptEncoding } : {} }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on("error", reject);
  });
}

// The server sends each compressed copy with its Content-Encoding to a browser that takes it
// (and the file itself to one that does not), and the same bytes come out; versioned files are
// cached for a year, the page and the service worker are asked about every time.
async function servedFiles(url) {
  const zlib = await import("node:zlib");
  const { readFileSync } = await import("node:fs");
  const page = await rawGet(url, "");
  if (page.headers["cache-control"] !== "no-cache") fail(`the page is sent with Cache-Control ${page.headers["cache-control"]}`);
  const sw = await rawGet(`${url}sw.js`, "");
  if (sw.headers["cache-control"] !== "no-cache") fail(`sw.js is sent with Cache-Control ${sw.headers["cache-control"]}`);
  const names = [...page.body.toString().matchAll(/holdline\.[0-9a-f]{10}\.(?:js|wasm|data)/g)].map((m) => m[0]);
  if (new Set(names).size !== 3) fail(`the page names ${JSON.stringify([...new Set(names)])}, not three versioned files`);
  const unpack = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, none: (b) => b };
  const types = { js: "text/javascript", wasm: "application/wasm", data: "application/octet-stream" };
  for (const name of new Set(names)) {
    const original = readFileSync(path.join(webDir, name));
    for (const [accept, want] of [["gzip, deflate, br", "br"], ["gzip, deflate", "gzip"], ["", "none"], ["br;q=0, gzip", "gzip"]]) {
      const r = await rawGet(`${url}${name}`, accept);
      const got = r.headers["content-encoding"] || "none";
      if (got !== want) fail(`${name} asked with "${accept}" came ${got}, wanted ${want}`);
      if (!unpack[got](r.body).equals(original)) fail(`${name} sent as ${got} does not unpack to the file`);
      if (r.headers["cache-control"] !== "public, max-age=31536000, immutable")
        fail(`${name} is sent with Cache-Control ${r.headers["cache-control"]}`);
      if (!r.headers["content-type"].startsWith(types[name.split(".").pop()])) fail(`${name} is sent as ${r.headers["content-type"]}`);
      if (want !== "none" && Number(r.headers["content-length"]) >= original.length * 0.95 && name.endsWith(".wasm"))
        fail(`${name} as ${want} is ${r.headers["content-length"]} bytes of ${original.length}`);
    }
  }
}

// With the server gone, a reload still reaches the main menu and a battle plays: the service
// worker has every file of the build.
async function offline(browser, server, url, errors) {
  const { context, page } = await openPage(browser, url, errors);
  await page.goto(url, { timeout: WAIT });
  await waitForDump(page, "the main menu before going offline", (d) => d.scene === "MainMenuScene");
  await waitUntil(page, "the service worker to be active and in control", async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    return !!(reg && reg.active && reg.active.state === "activated" && navigator.serviceWorker.controller);
  }, null, { timeout: WAIT, polling: 200 });
  // the browser's own cache may lose anything at any time: only the worker's copies count
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.clearBrowserCache");
  const port = new URL(url).port;
  await new Promise((resolve) => {
    server.once("exit", resolve);
    server.kill();
  });
  page.holdlineOffline = true;
  await page.reload({ timeout: WAIT });
  await waitForDump(page, "the main menu offline", (d) => d.scene === "MainMenuScene");
  // the second level: the first opens with its lesson, which waits for a tap
  await page.goto(`${url}?level=1&difficulty=1`, { timeout: WAIT });
  const start = await waitForDump(page, "a battle offline", (d) => d.scene === "Game");
  await waitForDump(page, "enemies in the battle offline",
    (d) => d.scene === "Game" && d.frame >= start.frame + 300 && d.battle && d.battle.enemies.length > 0);
  await context.close();
  return serve(Number(port));
}

// Two tabs of one browser: the second does not play while the first does; taking over makes
// the first save, stop and say so, and no change of either tab is lost.
async function twoTabs(browser, url, errors) {
  const { context, page: a } = await openPage(browser, url, errors);
  await a.goto(url, { timeout: WAIT });
  await waitForDump(a, "tab A's main menu", (d) => d.scene === "MainMenuScene");
  await waitFrames(a, 40);
  const b = await context.newPage();
  b.on("pageerror", (e) => errors.push(`page error in tab B: ${e.message}`));
  await b.goto(url, { timeout: WAIT });
  await b.locator("#elsewhere").waitFor({ state: "visible", timeout: WAIT });
  const elsewhere = await b.locator("#elsewhere").innerText();
  if (!elsewhere.includes("Holdline is open in another tab")) fail(`tab B says "${elsewhere}"`);
  await b.waitForTimeout(1500);
  if (await b.evaluate(() => typeof Module !== "undefined" && !!Module.calledRun)) fail("tab B runs the game while tab A plays");

  // A changes the music switch (saved), then B takes over and finds it.
  const key = "MusicIsOpenBool";
  const start = (await dump(a)).settings[key];
  const savesBefore = await a.evaluate(() => Module.holdlineSaves);
  await tapUntil(a, 49, 138, "the music switch in tab A", (d) => d.settings[key] === !start);
  await waitUntil(a, "tab A's change to reach IndexedDB", (n) => Module.holdlineSaves > n && !Module.holdlineSyncing, savesBefore, { timeout: WAIT });
  await b.locator("#play-here").click();
  await a.locator("#handed").waitFor({ state: "visible", timeout: WAIT });
  const handed = await a.locator("#handed").innerText();
  if (!handed.includes("playing in another tab")) fail(`tab A says "${handed}" after the hand-over`);
  await waitForDump(b, "tab B's main menu", (d) => d.scene === "MainMenuScene");
  if ((await dump(b)).settings[key] !== !start) fail("tab B does not see tab A's change");
  const stoppedAt = (await dump(a)).frame;
  await animationFrames(a, 30);
  if ((await dump(a)).frame !== stoppedAt) fail("tab A plays on after handing over");
  if (await b.locator("#elsewhere").isVisible()) fail("tab B still says the game is open elsewhere");

  // B changes it back, then A takes over again and finds B's change.
  await waitFrames(b, 40);
  const savesB = await b.evaluate(() => Module.holdlineSaves);
  await tapUntil(b, 49, 138, "the music switch in tab B", (d) => d.settings[key] === start);
  await waitUntil(b, "tab B's change to reach IndexedDB", (n) => Module.holdlineSaves > n && !Module.holdlineSyncing, savesB, { timeout: WAIT });
  await a.locator("#play-here-again").click();
  await b.locator("#handed").waitFor({ state: "visible", timeout: WAIT });
  await waitForDump(a, "tab A's main menu again", (d) => d.scene === "MainMenuScene");
  if ((await dump(a)).settings[key] !== start) fail("tab A does not see tab B's change");
  // and after both tabs are gone, the last change is what a new tab finds
  await context.close();
  const again = await openPage(browser, url, errors);
  await again.page.goto(url, { timeout: WAIT });
  await waitForDump(again.page, "a new tab's main menu", (d) => d.scene === "MainMenuScene");
  if ((await dump(again.page)).settings[key] !== start) fail("a new tab does not see the last change");
  await again.context.close();
}

// A phone held upright: a hint to turn it covers the game, and a battle behind it waits; turned
// sideways the battle comes back paused, and the page offers fullscreen in a black bar.
async function phone(browser, url, errors) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
    isMobile: true, hasTouch: true });
  await context.addInitScript(pageProbe);
  const page = await context.newPage();
  page.on("pageerror", (e) => errors.push(`page error on the phone: ${e.message}`));
  await page.goto(`${url}?level=1&difficulty=1`, { timeout: WAIT });
  // held upright from the start: the game waits behind the hint
  await page.locator("#turn").waitFor({ state: "visible", timeout: WAIT });
  if (!(await page.locator("#turn").innerText()).includes("Turn your device")) fail("the hint does not say to turn the device");
  await waitUntil(page, "the game to run on the phone", () => typeof Module !== "undefined" && Module.calledRun, null, { timeout: WAIT });
  const upright = async (what) => {
    await page.setViewportSize({ width: 390, height: 844 });
    await page.locator("#turn").waitFor({ state: "visible", timeout: WAIT });
    if (await page.locator("#fullscreen").isVisible()) fail("fullscreen is offered on a phone held upright");
    await animationFrames(page, 10);
    const heldAt = (await dump(page)).frame;
    await animationFrames(page, 30);
    if ((await dump(page)).frame !== heldAt) fail(`${what} runs on behind the hint to turn the phone`);
    return heldAt;
  };
  await upright("the game");
  const sideways = async () => {
    await page.setViewportSize({ width: 844, height: 390 });
    await page.locator("#turn").waitFor({ state: "hidden", timeout: WAIT });
  };
  await sideways();
  await waitForDump(page, "the battle on a phone turned sideways", (d) => d.scene === "Game" && !d.paused);
  await waitFrames(page, 60);
  // turned upright in a battle: the battle waits; sideways again it comes back paused
  const heldAt = await upright("the battle");
  await sideways();
  await waitForDump(page, "the pause screen after turning the phone", (d) => d.paused === true && d.frame > heldAt);
  const button = await page.locator("#fullscreen").boundingBox();
  const canvas = await page.locator("#canvas").boundingBox();
  if (!button || button.width < 44 || button.height < 44) fail(`the fullscreen button is ${JSON.stringify(button)}`);
  if (button.x + button.width > canvas.x) fail(`the fullscreen button covers the game: ${JSON.stringify({ button, canvas })}`);
  // the first touch asks for fullscreen (headless Chromium grants it)
  await page.touchscreen.tap(canvas.x + canvas.width / 2, canvas.y + canvas.height / 2);
  await waitUntil(page, "fullscreen after the first touch", () => !!document.fullscreenElement, null, { timeout: WAIT });
  await context.close();
}

// On a screen of pixel ratio 2 the drawing buffer has twice the canvas's CSS size, so the
// picture stays sharp.
async function denseScreen(browser, url, errors) {
  const context = await browser.newContext({ viewport: { width: 720, height: 600 }, deviceScaleFactor: 2 });
  const page = await context.newPage();
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(`console error: ${m.text()}`);
  });
  page.on("pageerror", (e) => errors.push(`page error: ${e.message}`));
  await page.goto(url, { timeout: WAIT });
  await waitForDump(page, "the title on a dense screen", (d) => d.scene === "LoadGame" || d.scene === "MainMenuScene");
  await waitUntil(page, "the drawing buffer of a dense screen", () => document.getElementById("canvas").width === 1440, null, { timeout: WAIT });
  const size = await page.evaluate(() => {
    const c = document.getElementById("canvas"), r = c.getBoundingClientRect();
    return { w: c.width, h: c.height, cssW: r.width, cssH: r.height, top: r.top };
  });
  if (size.w !== 1440 || size.h !== 960 || size.cssW !== 720 || size.cssH !== 480 || size.top !== 60)
    fail(`on a dense screen the canvas is ${JSON.stringify(size)}`);
  await context.close();
}

async function run(browser, server, url) {
  const errors = [];
  await servedFiles(url);
  const menus = await menusAndSaves(browser, server, url, errors);
  await installable(url, errors);
  server = await offline(browser, server, url, errors);
  await twoTabs(browser, url, errors);
  await phone(browser, url, errors);
  await backLeaves(browser, url, errors);
  const buttons = await menuButtons(browser, url, errors);
  await denseScreen(browser, url, errors);
  const pace = await battlePace(browser, url, errors);
  const busy = [await busyBattle(browser, url, errors, 960, 640), await busyBattle(browser, url, errors, 1920, 1080)];
  if (errors.length) fail(errors.join("\n"));
  return { result: { ...menus, pace, busy, buttons }, server };
}

function printBusy(b) {
  console.log(`browser-test:   busy battle at ${b.width} x ${b.height}: ${b.fps.toFixed(1)} frames a second over 600 frames, ` +
    `95th percentile frame time ${b.p95.toFixed(1)} ms, ${b.steps} game steps, enemies ${b.enemies[0]} -> ${b.enemies[1]}`);
}

async function main() {
  const runsArg = process.argv.indexOf("--runs");
  const runs = runsArg > 0 ? Number(process.argv[runsArg + 1]) : 1;
  const measureOnly = process.argv.includes("--measure");
  if (!existsSync(path.join(webDir, measureOnly ? "index.html" : "sw.js"))) fail("no build/web/: run tools/web-build");
  let { server, url } = await serve();
  const browser = await chromium.launch(launchOptions);
  let failed = 0;
  try {
    if (measureOnly) {
      const errors = [];
      for (let i = 1; i <= runs; i++)
        for (const [w, h] of [[960, 640], [1920, 1080]]) printBusy(await busyBattle(browser, url, errors, w, h));
      return;
    }
    for (let i = 1; i <= runs; i++) {
      try {
        const outcome = await run(browser, server, url);
        server = outcome.server;
        const r = outcome.result;
        const mb = (n) => (n / 1e6).toFixed(n < 1e5 ? 4 : 2);
        const files = (v) => Object.entries(v.byPath).map(([k, n]) => `${k} ${mb(n)}`).join(", ");
        console.log(`browser-test: run ${i} passed`);
        console.log(`browser-test:   sent by the server: first visit ${mb(r.firstVisit.bytes)} MB (${files(r.firstVisit)})`);
        console.log(`browser-test:   sent by the server: repeat visit ${mb(r.repeatVisit.bytes)} MB (${files(r.repeatVisit)})`);
        r.busy.forEach(printBusy);
        console.log(`browser-test:   the main menu's buttons for elsewhere: Exit absent; ${r.buttons.join(" and ")} say so`);
        console.log(`browser-test:   first title frame ${(r.titleAt / 1000).toFixed(2)} s after navigation`);
        console.log(`browser-test:   battle: ${r.pace.fps.toFixed(1)} frames a second over 600 frames, ` +
          `${r.pace.stepsPerSecond.toFixed(1)} game steps a second`);
      } catch (e) {
        failed++;
        console.log(`browser-test: run ${i} FAILED: ${e.message}`);
      }
    }
  } finally {
    await browser.close();
    for (const s of servers) s.kill();
  }
  console.log(`browser-test: ${runs - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.log(`browser-test: FAILED: ${e.stack || e}`);
  process.exit(1);
});
