// The web build played as a phone: headless Chromium at a phone's viewport with touch loads the
// page from a local server and plays it through the page's read-only hook (window.douse), which
// names the game's UI elements and objects with their place on the page.
//
// Screens are played the same way: wait for an element by its name to be active
// (`douse.element("Play")`), tap its centre (`page.tap({ x: e.x + e.width / 2, y: e.y +
// e.height / 2 })`), and wait for what the tap brings (the run, the choice cards, the shop).
//
// Needs the web build (build/web/page, or DOUSE_WEB_PAGE) and Chromium (on PATH or DOUSE_CHROMIUM).
// The phone's picture goes to build/web/screenshots/phone.png (or DOUSE_WEB_SCREENSHOT).
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { startServer } from '../serve.mjs';
import { Browser, c_Phone, findChromium } from './Browser.mjs';

const c_Source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const c_PageDir = process.env.DOUSE_WEB_PAGE || path.join(c_Source, 'build/web/page');
const c_Screenshot = process.env.DOUSE_WEB_SCREENSHOT || path.join(c_Source, 'build/web/screenshots/phone.png');
const c_Attempts = 'TotalAttempts';

let server;
let browser;
let page;

// The stored settings as the game wrote them into its save folder, parsed.
async function storedSettings() {
  const text = await page.evaluate('douse.storedFile("settings.json")');
  return text === null ? null : JSON.parse(text);
}

async function storedAttempts() {
  const settings = await storedSettings();
  return settings?.ints?.[c_Attempts] ?? 0;
}

// Every change of the save folder has reached IndexedDB.
async function waitForStoredCopy() {
  await page.waitFor('(s => s && s.available && !s.pending && !s.inFlight && s.syncs > 0)(douse.storage())',
                     'the save folder to be copied to IndexedDB');
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const centreOf = (e) => ({ x: e.x + e.width / 2, y: e.y + e.height / 2 });

// Waits for the UI element `name` to be shown and answers it.
async function shown(name, what) {
  return page.waitFor(`(e => e && e.active && e)(douse.element(${JSON.stringify(name)}))`, what);
}

// The page is up on the main menu; taps Play until the run has started: the start of a run counts
// an attempt in the stored settings (`atLeast` attempts in all). A tap in the first second after a
// load goes to the buttons' shared cooldown, as it does on a phone, so Play is tapped again
// while the run has not started.
async function playFromMenu(atLeast) {
  await page.waitFor('window.douse && (douse.started || douse.problem)', 'the game to start');
  assert.equal(await page.evaluate('douse.problem'), '', 'the page shows a problem instead of the game');
  await shown('Play', 'the main menu');
  const end = Date.now() + 30000;
  while ((await storedAttempts()) < atLeast) {
    assert.ok(Date.now() < end, `the run did not start: ${c_Attempts} stays below ${atLeast}`);
    const play = await page.evaluate('douse.element("Play")');
    if (play && play.active) await page.tap(centreOf(play));
    await sleep(700);
  }
}

before(async () => {
  assert.ok(existsSync(path.join(c_PageDir, 'douse.js')), `no web build in ${c_PageDir} (run scripts/web --build-only)`);
  const chromium = findChromium();
  assert.ok(chromium, 'Chromium was not found on PATH (set DOUSE_CHROMIUM to its path)');
  server = await startServer(c_PageDir);
  browser = await Browser.launch(chromium);
  page = await browser.newPhonePage();
});

after(async () => {
  try {
    await page?.close();
    await browser?.close();
  } finally {
    server?.server.closeAllConnections();
    server?.server.close();
  }
});

test('the page loads and fills the phone screen with the game', async () => {
  await page.goto(server.url);
  await page.waitFor('window.douse && (douse.started || douse.problem)', 'the game to start');
  assert.equal(await page.evaluate('douse.problem'), '');
  assert.equal(await page.evaluate('document.getElementById("loading").hidden'), true, 'the loading bar stays');
  const state = await page.evaluate('douse.state()');
  assert.deepEqual(state.drawable, [Math.round(c_Phone.width * c_Phone.deviceScaleFactor),
                                    Math.round(c_Phone.height * c_Phone.deviceScaleFactor)],
                   'the canvas draws every device pixel of the screen');
  const firstFrame = state.frame;
  await page.waitFor(`douse.state().frame > ${firstFrame + 30}`, 'frames to go on');
  const errors = page.console.filter((line) => line.startsWith('error') || line.startsWith('exception'));
  assert.deepEqual(errors, [], 'the page reported errors');
});

test('the game opens on the main menu with the HUD hidden', async () => {
  const play = await shown('Play', "the menu's Play button");
  const shop = await shown('Upgrades', "the menu's shop button");
  for (const element of [play, shop]) {
    assert.ok(element.pressable, `${element.name} can't be pressed`);
    assert.ok(element.x >= 0 && element.y >= 0 && element.x + element.width <= c_Phone.width &&
              element.y + element.height <= c_Phone.height, `${element.name} is off the screen`);
  }
  const clock = await page.evaluate('douse.element("Time")');
  assert.ok(!clock || !clock.active, 'the HUD shows under the menu');
  assert.equal(await storedAttempts(), 0, 'a run started without Play');
});

test('a name that several elements share answers the one on screen', async () => {
  // hidden screens are listed too, and their buttons share names with the shown ones: after a
  // defeat the hidden victory panel's "Again" comes before the defeat panel's
  const listed = (elements) => page.evaluate(`(() => {
    const real = douse.elements;
    douse.elements = () => ${JSON.stringify(elements)};
    try { return douse.element("Again"); } finally { douse.elements = real; }
  })()`);
  const hidden = { name: 'Again', active: false, x: 1 };
  const shown = { name: 'Again', active: true, x: 2 };
  assert.equal((await listed([hidden, shown]))?.x, 2, 'a hidden element listed first answers');
  assert.equal((await listed([shown, hidden]))?.x, 2);
  assert.equal((await listed([hidden]))?.x, 1, 'a name only hidden elements have answers nothing');
  assert.equal(await listed([]), null);
  // and on the menu itself
  const all = await page.evaluate('douse.elements()');
  const shared = [...new Set(all.map((e) => e.name))].filter(
      (name) => all.some((e) => e.name === name && e.active) && all.some((e) => e.name === name && !e.active));
  for (const name of shared) {
    const answer = await page.evaluate(`douse.element(${JSON.stringify(name)})`);
    assert.ok(answer && answer.active, `douse.element("${name}") answers a hidden element`);
  }
});

test('Play starts the run and the HUD is on screen', async () => {
  await playFromMenu(1);
  const time = await page.waitFor('(e => e && e.active && e.text !== "00:00" && e)(douse.element("Time"))',
                                  'the run clock to tick');
  for (const element of [time, await page.evaluate('douse.element("Wave")')]) {
    assert.ok(element.x >= 0 && element.y >= 0 && element.x + element.width <= c_Phone.width &&
              element.y + element.height <= c_Phone.height, `${element.name} is off the screen`);
  }
});

test('the phone screenshot is written', async () => {
  // a moment into the run, with the first monsters on the way
  const now = await page.evaluate('douse.state().time');
  await page.waitFor(`douse.state().time > ${now} + 1.5`, 'the run to go on');
  const png = await page.screenshot();
  mkdirSync(path.dirname(c_Screenshot), { recursive: true });
  writeFileSync(c_Screenshot, png);
  assert.equal(png.readUInt32BE(16), Math.round(c_Phone.width * c_Phone.deviceScaleFactor));
  assert.equal(png.readUInt32BE(20), Math.round(c_Phone.height * c_Phone.deviceScaleFactor));
});

test('a one-finger drag moves the firefighter', async () => {
  const before = await page.evaluate('douse.object("Player")');
  assert.ok(before.found && before.active, 'no firefighter in the scene');
  const centre = { x: c_Phone.width / 2, y: c_Phone.height * 0.6 };
  // held for 1.5 s of the game's own time, however slowly this machine draws
  const start = await page.evaluate('douse.state()');
  await page.drag(centre, { x: centre.x + 90, y: centre.y }, {
    steps: 10,
    ms: 300,
    holdMs: 20000,
    holdWhile: async () => (await page.evaluate('douse.state().time')) < start.time + 1.5,
  });
  const afterDrag = await page.evaluate('douse.object("Player")');
  const moved = Math.hypot(afterDrag.position[0] - before.position[0], afterDrag.position[2] - before.position[2]);
  const during = await page.evaluate('douse.state()');
  assert.ok(moved > 1.0, `the firefighter moved ${moved.toFixed(2)} units in ${during.frame - start.frame} frames ` +
            `(${(during.time - start.time).toFixed(2)} s) from [${before.position}] to [${afterDrag.position}]`);
  // the camera follows the firefighter, so the way shows in the world: the camera looks along -z
  const right = afterDrag.position[0] - before.position[0];
  assert.ok(right > 0.7 * moved, `a drag to the right ran ${right.toFixed(2)} of ${moved.toFixed(2)} units to the right`);
});

test('a level-up card is picked with a tap', async () => {
  // the hose levels a firefighter standing in the open up within the first half minute, and the
  // cards wait for a tap; a run that ends before (the drag may leave the firefighter where the
  // monsters win) is played again from its end panel
  const waitEnd = Date.now() + 240000;
  let card = null;
  let retries = 0;
  for (;;) {
    card = await page.evaluate(
        '(all => all.find((e) => e.name.startsWith("UpgradeCard") && e.active && e.pressable) || null)(douse.elements())');
    if (card) break;
    const state = await page.evaluate('douse.state()');
    assert.ok(Date.now() < waitEnd, `no level-up cards in 240 s (${retries} runs played again); the game: ${JSON.stringify(state)}`);
    const again = await page.evaluate('(e => (e && e.active && e.pressable) ? e : null)(douse.element("Again"))');
    if (again) {
      const attempts = await storedAttempts();
      await page.tap(centreOf(again));
      await playFromMenu(attempts + 1);
      ++retries;
    }
    await sleep(1000);
  }
  const screen = await page.evaluate('douse.element("UpgradeChoice")');
  assert.ok(screen && screen.active, 'the cards show without their screen');
  await sleep(400);  // the cards open
  const end = Date.now() + 20000;
  while ((await page.evaluate('(e => !!(e && e.active))(douse.element("UpgradeChoice"))'))) {
    assert.ok(Date.now() < end, 'a tap on a card did not pick it');
    const now = await page.evaluate(`douse.elements().find((e) => e.name === ${JSON.stringify(card.name)} && e.active)`);
    if (now) await page.tap(centreOf(now));
    await sleep(700);
  }
  const time = await page.evaluate('douse.state().time');
  const clock = (await page.evaluate('douse.element("Time")')).text;
  await page.waitFor(`douse.state().time > ${time} + 1.2`, 'the run to go on');
  assert.notEqual((await page.evaluate('douse.element("Time")')).text, clock, 'the run stays paused after the pick');
});

test('hiding the page pauses the game and showing it goes on', async () => {
  const setHidden = (hidden) => page.evaluate(`(() => {
    Object.defineProperty(document, 'hidden', { value: ${hidden}, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: '${hidden ? 'hidden' : 'visible'}', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    return true;
  })()`);
  await setHidden(true);
  assert.equal(await page.evaluate('douse.state().applicationPaused'), true);
  await setHidden(false);
  assert.equal(await page.evaluate('douse.state().applicationPaused'), false);
});

test('a stored setting the game changed is kept over a reload', async () => {
  await waitForStoredCopy();
  const kept = await storedAttempts();
  assert.ok(kept >= 1);
  await page.reload();
  // the new page reads the stored count back; its own run then counts one more
  await playFromMenu(kept + 1);
  assert.equal(await storedAttempts(), kept + 1);
});

test('a reload while the save is being copied keeps the stored settings whole', async () => {
  await waitForStoredCopy();
  const before = await storedSettings();
  const attempts = before.ints[c_Attempts];
  await page.reload();
  // the run's start saves one attempt more; reload in the moment that save is written and a copy
  // to IndexedDB is under way
  const reloaded = page.client.Page.loadEventFired();
  await shown('Play', 'the main menu');
  const cutting = page.evaluate(`new Promise((resolve) => {
    const end = Date.now() + 30000;
    const look = () => {
      const s = window.douse && douse.storage && douse.storage();
      const text = s && s.available && douse.storedFile('settings.json');
      const saved = text && JSON.parse(text).ints['${c_Attempts}'] === ${attempts + 1};
      if (saved && s.inFlight) { location.reload(); resolve(true); return; }
      if (Date.now() > end) { resolve(false); return; }
      setTimeout(look, 0);
    };
    look();
  })`);
  // Play, until the run's start saves (the page goes away in the moment of the cut)
  const end = Date.now() + 30000;
  let cut;
  while (cut === undefined) {
    cut = await Promise.race([cutting, sleep(700).then(() => undefined)]);
    if (cut !== undefined || Date.now() > end) break;
    const play = await page.evaluate('douse.element("Play")').catch(() => null);
    if (play && play.active) await page.tap(centreOf(play)).catch(() => {});
  }
  assert.ok(cut, 'no copy of a save was seen to start');
  await reloaded;
  await page.waitFor('window.douse && (douse.started || douse.problem)', 'the game to start after the cut');
  // read before anyone presses this page's Play
  const after = await storedSettings();
  assert.ok(after, 'the stored settings are gone');
  const files = (await page.evaluate('douse.storage()')).files;
  assert.ok(!files.some((name) => name.includes('corrupt')), `a stored file was found broken: ${files}`);
  // the cut copy landed whole or not at all: the save before it, or the one it carried
  assert.ok([attempts, attempts + 1].includes(after.ints[c_Attempts]),
            `${c_Attempts} was ${attempts} before the cut save, ${after.ints[c_Attempts]} after it`);
  for (const key of Object.keys(before.ints)) assert.ok(key in after.ints, `the stored ${key} is gone`);
});

test('without WebGL 2 the page says so instead of staying blank', async () => {
  const plain = await browser.newPhonePage();
  try {
    await plain.client.Page.addScriptToEvaluateOnNewDocument({
      source: `(() => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
        };
      })();`,
    });
    const requestsBefore = server.requests.length;
    await plain.goto(server.url);
    assert.equal(await plain.evaluate('document.getElementById("problem").hidden'), false);
    assert.match(await plain.evaluate('document.getElementById("problem-text").textContent'), /WebGL 2/);
    assert.ok(!server.requests.slice(requestsBefore).includes('/douse.wasm'), 'the game was downloaded for nothing');
  } finally {
    await plain.close();
  }
});
