// The browser build played as on a phone, in headless Chromium: the page reaches the game's first
// frame, a finger on the on-screen stick walks the avatar to a tree, the first touch starts the
// sound, the frame on the screen is a picture and not a blank, the analytics events reach the
// console, hiding the page saves the game into the browser's storage and stops the frames, a
// reload (while playing, of a page discarded while hidden, or with the network gone) continues
// the saved game, turning the phone keeps the picture's aspect, a second finger presses a button
// while the first holds the stick, and "reset progress" leaves a new game in the browser's storage.
//
//   node tests/web/page_plays.mjs PAGE_DIR OUTPUT_DIR
//
// Writes OUTPUT_DIR/page-plays.png (the screenshot checked) and prints one JSON line of figures.
// Exits 77 (skipped) when Chromium is not installed.
import { spawnSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { Browser, serveFolder, sleep } from '../../scripts/web/devtools.mjs';

const [pageDir, outputDir] = process.argv.slice(2);
if (!pageDir || !outputDir) {
  console.error('usage: node tests/web/page_plays.mjs PAGE_DIR OUTPUT_DIR');
  process.exit(2);
}
if (spawnSync(process.env.CHROMIUM || 'chromium', ['--version']).status !== 0) {
  console.log('SKIPPED: chromium is not installed (scripts/web/setup.sh installs it)');
  process.exit(77);
}

// Two device pixels to a CSS pixel, as on many phones. SwiftShader draws on the CPU: at three, a
// busy two-core machine draws so slowly that the game (whose step stops at a tenth of a second)
// takes longer to fell a tree than the test waits.
const PHONE_SCALE = 2;

const figures = {};
const failures = [];
function check(condition, what) {
  if (!condition) failures.push(what);
  return condition;
}

// A game that has gained experience, which no later play takes away.
const grown = (game) => game.Level > 1 || game.Experience > 0;
const state = (page) => page.evaluate('JSON.parse(Module.UTF8ToString(Module._timber_page_state()))');
const frames = (page) => page.evaluate('window.timber.frames');

async function firstFrame(page) {
  await page.waitFor('window.timber.firstFrameAt !== null', 60000, 'the first frame');
  return Math.round(await page.evaluate('window.timber.firstFrameAt - window.timber.startedAt'));
}

// A finger on the stick, pushed `push` of its throw along `direction` (screen x right, y down).
async function pushStick(page, stick, direction, holdMs, push = 0.8) {
  const [x, y, radius] = stick;
  const length = Math.hypot(direction.x, direction.y) || 1;
  const to = { x: x + (direction.x / length) * radius * push, y: y + (direction.y / length) * radius * push };
  await page.drag({ x, y }, to, { steps: 6, holdMs });
}

// The screenshot, read back in the game's page: how many colours it has and how much of it the
// commonest colour covers. A blank or single-coloured canvas has a handful and covers it all.
// (A tab of its own would hide the game's page, which then saves and stops.)
async function pictureFigures(page, png) {
  return page.evaluate(`(async () => {
    const blob = await (await fetch('data:image/png;base64,${png.toString('base64')}')).blob();
    const image = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const counts = new Map();
    for (let i = 0; i < pixels.length; i += 4) {
      const key = (pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | (pixels[i + 2] >> 3);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    return { width: image.width, height: image.height, colours: counts.size,
             commonest: Math.max(...counts.values()) / (pixels.length / 4) };
  })()`);
}

// Puts another tab in front, which hides the game's page as switching apps does on a phone, and
// waits for the save this makes to be copied to the browser's storage. Returns the other tab.
async function hideAndAwaitTheSave(browser, page) {
  await page.waitFor('document.visibilityState === "visible"', 5000, 'the page shown before it is hidden');
  const syncs = await page.evaluate('Module.timberStorage.syncs');
  const other = await browser.newPage();
  await other.send('Page.bringToFront');
  await page.waitFor('document.visibilityState === "hidden"', 5000, 'the page hidden');
  await page.waitFor(`Module.timberStorage.syncs > ${syncs} && !Module.timberStorage.busy()`, 30000,
                     'the save copied to the browser storage');
  return other;
}

async function play(browser, server) {
  const page = await browser.newPage();
  await page.emulatePhone({ scale: PHONE_SCALE });
  await page.navigate(server.url);
  figures.firstFrameMs = await firstFrame(page);
  // The game's own loading screen first: the stick is there once the game is.
  await page.waitFor('(() => { const s = JSON.parse(Module.UTF8ToString(Module._timber_page_state())); return s && s.Joystick; })()',
                     30000, 'the game on the screen');

  // The game opened its sound device: SDL's Web Audio output, whose blocks the game's mixer fills.
  // A phone's browser holds a page's sound until the first gesture; headless Chromium does not, so
  // the sound is held here by hand. The blocks that hold more than silence are counted.
  const opened = await page.evaluate(`(async () => {
    const audio = Module.SDL2 && Module.SDL2.audio;
    if (!audio || !audio.scriptProcessorNode) return false;
    await Module.SDL2.audioContext.suspend();
    window.soundBlocks = { mixed: 0, heard: 0 };
    const mix = audio.scriptProcessorNode.onaudioprocess;
    audio.scriptProcessorNode.onaudioprocess = (event) => {
      mix(event);
      window.soundBlocks.mixed++;
      if (event.outputBuffer.getChannelData(0).some((sample) => Math.abs(sample) > 1e-3)) window.soundBlocks.heard++;
    };
    return true;
  })()`);
  check(opened, 'the game opened its sound through Web Audio');

  // A finger pushes the stick up the screen: the avatar walks away from the camera (+z).
  const before = await state(page);
  await pushStick(page, before.Joystick, { x: 0, y: -1 }, 900);
  await sleep(200);
  const after = await state(page);
  figures.walked = Math.round((after.Avatar[2] - before.Avatar[2]) * 100) / 100;
  check(after.Avatar[2] - before.Avatar[2] > 1.0, `the stick pushed up walks the avatar forward (moved ${figures.walked})`);
  check(Math.abs(after.Avatar[0] - before.Avatar[0]) < 0.5, 'and not sideways');
  if (opened) {
    await page.waitFor('Module.SDL2.audioContext.state === "running"', 3000, 'the sound started by the first touch')
      .catch((error) => check(false, error.message));
  }

  // Then steers to the nearest tree and chops until one is felled, which the game reports to
  // analytics (the event reaches the console), and the wood picked up has brought experience,
  // which only grows: the game is no longer a new one.
  const analytics = () => page.console.some((l) => l.text.startsWith('Analytics: {"event": "CollectResource"'));
  let now = after;
  const steerFrom = Date.now();
  const steerUntil = steerFrom + 120000;
  while (!(analytics() && grown(now)) && Date.now() < steerUntil) {
    if (!now.NearestTree) break;
    const dx = now.NearestTree[0] - now.Avatar[0];
    const dz = now.NearestTree[2] - now.Avatar[2];
    if (Math.hypot(dx, dz) < 1.5) {
      // At the tree: a nudge turns the avatar to face it (walking around its trunk may have
      // turned it away), then it stands and chops, and the wood flies into the backpack.
      await pushStick(page, now.Joystick, { x: dx, y: -dz }, 0, 0.4);
      await sleep(500);
    } else {
      await pushStick(page, now.Joystick, { x: dx, y: -dz }, 250);
    }
    now = await state(page);
  }
  figures.choppingSeconds = Math.round((Date.now() - steerFrom) / 1000);
  figures.wood = now.Wood;
  figures.experience = now.Experience;
  check(grown(now), 'steering to trees chops wood, and picking it up gives experience');
  check(analytics(), 'a felled tree\'s analytics event reaches the console');
  if (opened) {
    figures.soundBlocks = await page.evaluate('window.soundBlocks');
    check(figures.soundBlocks.heard > 0, `the walk and the axe are heard (${figures.soundBlocks.heard} of ${figures.soundBlocks.mixed} blocks sound)`);
  }

  const shot = await page.screenshot();
  writeFileSync(join(outputDir, 'page-plays.png'), shot);
  const picture = await pictureFigures(page, shot);
  figures.picture = picture;
  check(picture.colours >= 200 && picture.commonest < 0.6,
        `the screenshot is a picture (${picture.colours} colours, the commonest covering ${Math.round(picture.commonest * 100)}%)`);

  figures.frameMs = Math.round((await page.evaluate('window.timber.frameMs')) * 100) / 100;
  return page;
}

// Hiding saves at once and stops the frames; showing starts them again.
async function hideAndShow(browser, page) {
  const other = await hideAndAwaitTheSave(browser, page);
  const hiddenAt = await frames(page);
  await sleep(600);
  check(await frames(page) === hiddenAt, 'a hidden page draws no frames');
  await page.send('Page.bringToFront');
  await page.waitFor(`window.timber.frames > ${hiddenAt}`, 5000, 'the frames again once shown')
    .catch((error) => check(false, error.message));
  await other.send('Target.closeTarget', { targetId: other.targetId });
}

// The game after a reload, once it is on the screen again.
async function reloaded(page) {
  await page.waitFor('(() => { const s = JSON.parse(Module.UTF8ToString(Module._timber_page_state())); return s && s.Joystick; })()',
                     60000, 'the game after the reload');
  return state(page);
}

function checkContinues(loaded, saved, how) {
  for (const field of ['Level', 'Coins', 'OpenBuildings', 'TutorialPhase']) {
    check(loaded[field] === saved[field], `${how}: ${field} ${loaded[field]}, saved ${saved[field]}`);
  }
  // Wood left lying when the game was saved is picked up as the game starts again, and with it
  // some experience; and the save made while leaving may hold a moment more of play.
  for (const field of ['Wood', 'Experience']) {
    check(loaded[field] >= saved[field], `${how}: ${field} ${loaded[field]}, saved ${saved[field]}`);
  }
}

// A player who reloads (or closes the tab and comes back) while playing: the page saves as it
// goes, with no time left for IndexedDB, and the next page continues from there.
async function reloadWhilePlaying(page) {
  const before = await state(page);
  await page.reload();
  figures.firstFrameAfterReloadMs = await firstFrame(page);
  const loaded = await reloaded(page);
  checkContinues(loaded, before, 'a reload while playing continues the game');
  check(grown(loaded), 'and it is not a new game');
}

// A browser that discarded the page while it was hidden, and loads it again when it is shown:
// what the hidden page saved is all there is.
async function reloadWhileHidden(browser, page) {
  const other = await hideAndAwaitTheSave(browser, page);
  const saved = await state(page);
  await page.reload();
  await page.send('Page.bringToFront');
  checkContinues(await reloaded(page), saved, 'a page discarded while hidden continues the save');
  await other.send('Target.closeTarget', { targetId: other.targetId });
}

// With the network gone, a reload plays on from the copy the service worker keeps, with the
// progress the browser's storage holds.
async function reloadOffline(page) {
  await page.waitFor('navigator.serviceWorker.ready.then((r) => !!r.active)', 30000, 'the page kept for playing offline');
  const before = await state(page);
  await page.throttle({ offline: true });
  try {
    await page.reload();
    figures.firstFrameOfflineMs = await firstFrame(page);
    const loaded = await reloaded(page);
    checkContinues(loaded, before, 'a reload with the network gone continues the game');
    check(grown(loaded), 'and it is not a new game');
  } finally {
    await page.throttle();
  }
}

// A finger taps a button the page state names, and the game has a few frames to answer.
async function tap(page, name, id = 0) {
  const at = (await state(page)).Buttons[name];
  if (!check(at, `the ${name} button on the screen`)) return;
  const point = { x: at[0], y: at[1], id };
  await page.touch('touchStart', [point]);
  await sleep(120);
  await page.touch('touchEnd', [point]);
  await sleep(400);
}

// One thumb keeps walking while the other taps the gear, as a player does: the second finger
// presses the button and does not take over the stick. Then "reset progress": the new game is
// what the browser's storage holds, and a reload starts it, not the old one.
async function twoFingersThenReset(page) {
  await page.waitFor('!JSON.parse(Module.UTF8ToString(Module._timber_page_state())).FullScreenAd', 60000,
                     'the advert on the screen gone');
  // A reloaded game greets the player, a few seconds in, with an offer for the wood it picked up:
  // taken plainly.
  const offered = await page.waitFor('JSON.parse(Module.UTF8ToString(Module._timber_page_state())).Buttons.Cancel', 15000, 'an offer')
    .then(() => true, () => false);
  if (offered) await tap(page, 'Cancel');
  const before = await state(page);
  const [x, y, radius] = before.Joystick;
  const thumb = { x, y, id: 0 };
  await page.touch('touchStart', [thumb]);
  for (let i = 1; i <= 4; i++) {
    await page.touch('touchMove', [{ ...thumb, y: y - radius * 0.2 * i }]);
    await sleep(16);
  }
  await sleep(500);
  const walking = await state(page);
  const gear = walking.Buttons.Settings;
  if (check(gear, 'the Settings button on the screen')) {
    const finger = { x: gear[0], y: gear[1], id: 1 };
    await page.touch('touchStart', [{ ...thumb, y: y - radius * 0.8 }, finger]);
    await sleep(150);
    const bothDown = await state(page);
    await page.touch('touchEnd', [finger]);
    await sleep(400);
    check(Math.abs(bothDown.Avatar[0] - walking.Avatar[0]) < 0.3 && bothDown.Avatar[2] >= walking.Avatar[2],
          `a second finger leaves the stick to the first (the avatar went from ${walking.Avatar} to ${bothDown.Avatar})`);
  }
  await page.touch('touchEnd', [thumb]);
  await sleep(300);
  check((await state(page)).Buttons.ResetProgress, 'the second finger opened the settings');

  const syncs = await page.evaluate('Module.timberStorage.syncs');
  await tap(page, 'ResetProgress');
  await tap(page, 'ConfirmReset');
  await page.waitFor(`Module.timberStorage.syncs > ${syncs} && !Module.timberStorage.busy()`, 30000,
                     'the reset copied to the browser storage').catch((error) => check(false, error.message));
  const reset = await reloaded(page);
  check(!grown(reset), `a reset starts a new game (level ${reset.Level}, experience ${reset.Experience})`);
  await page.reload();
  const loaded = await reloaded(page);
  check(!grown(loaded), `after a reset a reload finds the new game (level ${loaded.Level}, experience ${loaded.Experience})`);
}

// Turned to landscape, the drawing buffer takes the new shape of the page: nothing is stretched.
async function rotate(page) {
  await page.emulatePhone({ width: 844, height: 390, scale: PHONE_SCALE });
  await page.waitFor('Math.abs(canvas.width / canvas.height - innerWidth / innerHeight) < 0.01', 5000,
                     'the picture in landscape at the page\'s aspect').catch((error) => check(false, error.message));
  figures.landscape = await page.evaluate('[innerWidth, innerHeight, canvas.width, canvas.height]');
  const drawn = await frames(page);
  await page.waitFor(`window.timber.frames > ${drawn + 5}`, 5000, 'frames after turning').catch((error) => check(false, error.message));
}

mkdirSync(outputDir, { recursive: true });
const server = await serveFolder(pageDir);
const browser = new Browser();
let page = null;
try {
  page = await play(browser, server);
  await hideAndShow(browser, page);
  await reloadWhilePlaying(page);
  await reloadWhileHidden(browser, page);
  await reloadOffline(page);
  await rotate(page);
  await twoFingersThenReset(page);
  const crash = page.crash();
  check(!crash, `no error in the page${crash ? ': ' + crash : ''}`);
  check(await page.evaluate('Module.timberStorage.failures') === 0, 'every copy to the browser storage succeeded');
} catch (error) {
  failures.push(error.message);
} finally {
  await browser.close();
  await server.close();
}
console.log(JSON.stringify(figures));
if (failures.length) {
  for (const failure of failures) console.error('FAILED: ' + failure);
  if (page) console.error('Last console lines:\n' + page.console.slice(-25).map((l) => `  ${l.level}: ${l.text}`).join('\n'));
  process.exit(1);
}
console.log('page plays: all checks passed');
