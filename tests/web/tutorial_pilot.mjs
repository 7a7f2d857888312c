// Plays level 1 by touch as a player would: the truck along its route points into the bay on
// the pedals and the steering buttons, then the tower crane's slew, trolley and hoist buttons to
// carry the pallet into the drop zone. It reads the game only through the page readers, once
// per frame the game steps, and acts only by holding on-screen controls. Held controls act at
// the game's next frame, which in a software-rendered browser may be half a second away, so the
// speeds it aims for are modest and every motion is braked by the opposite control.
import { readers } from './page_readers.mjs';
import { fail, nextFrame } from './page_steps.mjs';

const { readPosition } = readers;

const level = 'Levels/Level1';
const truck = `${level}/Truck`;
const crane = `${level}/TowerCrane`;
const truckButtons = 'Canvas/TruckControls';
const craneButtons = 'Canvas/CraneControls';
// Where the pallet is while it hangs on the hook, and while it does not.
const palletHeld = `${crane}/Hook/HookTrigger/Pallet`;
const palletFree = `${level}/Pallet`;
const dropZone = `${level}/DropArea`;

const degrees = (radians) => (radians * 180) / Math.PI;
// An angle in degrees brought into (-180, 180].
function signedAngle(a) {
  const r = ((a % 360) + 360) % 360;
  return r > 180 ? r - 360 : r;
}
const bearing = (from, to) => degrees(Math.atan2(to[0] - from[0], to[2] - from[2]));
const flatDistance = (a, b) => Math.hypot(a[0] - b[0], a[2] - b[2]);

// Which way to push a control that moves a value at `speed` (units/s) so it closes `error` and
// stops there (limits in `k`, see kSlew), for a frame of dt seconds: +1, -1 or 0 (let go).
function approach(error, speed, k, dt) {
  const wanted = Math.abs(error) <= k.tolerance
    ? 0 : Math.sign(error) * Math.min(k.max, Math.sqrt(2 * k.brake * Math.abs(error)));
  const slack = Math.max(0.1 * k.max, 0.6 * k.accel * dt);
  if (speed < wanted - slack) return 1;
  if (speed > wanted + slack) return -1;
  return 0;
}

// Rates of change between two answers of a probe, per second of game time.
function rate(now, before, value) {
  const dt = now.clock.time - before.clock.time;
  return dt > 0 ? value(now, before) / dt : 0;
}

// Reads, in the page, what the truck's driver goes by.
function readTruck(path) {
  return { clock: readClock(), at: readPosition(path), facing: readForward(path),
           craneReady: !!readControl('Canvas/CraneControls/btnRopeMinus') };
}

// Drives the truck through the route points into the bay until the crane's buttons take over
// from the truck's. A truck that has made no headway for a while (against a kerb or a fence)
// backs off, steering the other way, and tries again. Gives the game seconds it took.
export async function driveIntoBay(page, fingers, timeoutSeconds = 150) {
  const goals = [];
  for (const point of ['TurnLeft', 'TurnRight', 'SlowDown', 'BackUp']) {
    goals.push(await page.evaluate(readPosition, `${level}/Route/${point}`));
  }
  goals.push(await page.evaluate(readPosition, `${level}/Bay`));
  let goal = 0;
  let before = await nextFrame(page, readTruck, truck, null);
  const startTime = before.clock.time;
  let progress = { at: before.at, time: startTime };  // where the truck last made headway
  let backingUntil = 0, backingSteer = null;
  for (;;) {
    const now = await nextFrame(page, readTruck, truck, before.clock);
    const t = now.clock.time;
    if (now.craneReady) {
      await fingers.release();
      return t - startTime;
    }
    if (t - startTime > timeoutSeconds) {
      await fingers.release();
      fail(`the truck did not reach the bay in ${timeoutSeconds} s of play: at ` +
           `${now.at.map((v) => v.toFixed(1))}, heading for route point ${goal + 1}`);
    }
    const last = goal === goals.length - 1;
    const away = flatDistance(now.at, goals[goal]);
    if (!last && away < 3.5) ++goal;
    const speed = rate(now, before, (n, b) => flatDistance(n.at, b.at));
    // A positive bearing lies toward +X, the driver's left.
    const off = signedAngle(bearing(now.at, goals[goal]) -
                            degrees(Math.atan2(now.facing[0], now.facing[2])));
    const parking = last && away < 2.5;
    if (flatDistance(now.at, progress.at) > 1 || parking) progress = { at: now.at, time: t };
    if (process.env.CW_WEB_TRACE) {
      console.log(`drive: t=${t.toFixed(2)} at=${now.at.map((v) => v.toFixed(1))} goal=${goal} ` +
                  `off=${off.toFixed(0)} speed=${speed.toFixed(1)}`);
    }
    const held = [];
    if (t < backingUntil) {
      held.push(`${truckButtons}/btnBrake`, `${truckButtons}/${backingSteer}`);
    } else if (t - progress.time > 3) {
      // Reversing with the wheels turned the other way points the truck back at its goal.
      backingUntil = t + 2;
      backingSteer = off > 0 ? 'btnRight' : 'btnLeft';
      progress = { at: now.at, time: backingUntil };
    } else if (parking) {
      held.push(`${truckButtons}/btnHandbrake`);  // in the bay: stand until the crane takes over
    } else {
      if (Math.abs(off) > 4) held.push(`${truckButtons}/${off > 0 ? 'btnLeft' : 'btnRight'}`);
      const wanted = last ? Math.min(4, Math.max(1.5, away * 0.3)) : Math.abs(off) > 20 ? 3 : 5;
      if (speed < wanted) held.push(`${truckButtons}/btnGas`);
      else if (speed > wanted + 1.5) held.push(`${truckButtons}/btnBrake`);
    }
    await fingers.hold(...held);
    before = now;
  }
}

// Reads, in the page, what the crane's driver goes by: the crane's parts and the pallet, found
// on the hook or off it.
function readCrane(paths) {
  const held = readPosition(paths.palletHeld);
  return { clock: readClock(), trolley: readPosition(`${paths.crane}/Slewing/Trolley`),
           hook: readPosition(`${paths.crane}/Hook`), pallet: held || readPosition(paths.palletFree),
           held: !!held, axes: ['MCLR', 'MCUD', 'Rope'].map(readAxis) };
}
const cranePaths = { crane, palletHeld, palletFree };

// The slew in degrees and the trolley as a share of its run from the in-stop (0) to the
// out-stop (1). Held, a button changes the speed by `accel` a second (the crane's own rates);
// a decision holds for a whole frame, so a speed within about half of one frame's change counts
// as stopped, or the controls would hunt round the target.
const kSlew = { max: 4, brake: 1.2, accel: 3, tolerance: 0.3 };
const kTrolley = { max: 0.15, brake: 0.1, accel: 0.3, tolerance: 0.008 };
const kOverPoint = 0.4;  // metres from the hook to the point that count as over it
const kSwayLimit = 0.35;  // metres of hook off plumb under the trolley before lowering

// The tower crane worked from its buttons: one frame at a time, it holds the controls that bring
// the hook over a point and up or down.
class CraneDriver {
  constructor(page, fingers) {
    this.page = page;
    this.fingers = fingers;
  }

  async start() {
    const p = this.page;
    this.base = await p.evaluate(readPosition, crane);
    const stop = async (name) => flatDistance(this.base,
                                               await p.evaluate(readPosition, `${crane}/Slewing/${name}`));
    this.rIn = await stop('TrollyInStop');
    this.rOut = await stop('TrollyOutStop');
    this.before = await nextFrame(p, readCrane, cranePaths, null);
    if (!this.before.pallet) fail('level 1 has no pallet to lift');
  }

  angle(s) {
    return bearing(this.base, s.trolley);
  }

  reach(s) {
    return (flatDistance(this.base, s.trolley) - this.rIn) / (this.rOut - this.rIn);
  }

  // The next frame's reading; fails after `seconds` of play in the current step.
  async frame(step, since, seconds) {
    const now = await nextFrame(this.page, readCrane, cranePaths, this.before.clock);
    if (!now.pallet) fail(`the pallet is gone (${step})`);
    if (process.env.CW_WEB_TRACE) {
      console.log(`${step}: t=${now.clock.time.toFixed(2)} slew=${this.angle(now).toFixed(2)} ` +
                  `trolley=${this.reach(now).toFixed(3)} hook=${now.hook.map((v) => v.toFixed(2))} ` +
                  `pallet=${now.pallet.map((v) => v.toFixed(2))} held=${now.held} axes=${now.axes}`);
    }
    if (now.clock.time - since > seconds) {
      await this.fingers.release();
      fail(`the crane did not ${step} in ${seconds} s of play: slew ${this.angle(now).toFixed(1)}°,` +
           ` trolley ${this.reach(now).toFixed(3)}, pallet at ${now.pallet.map((v) => v.toFixed(2))}`);
    }
    return now;
  }

  // The slew and trolley buttons to hold this frame on the way to `target` (a point, or a
  // function giving one for this frame's reading), and whether the hook is there, stopped and
  // plumb.
  steer(now, target) {
    const point = typeof target === 'function' ? target(now) : target;
    const dt = Math.max(now.clock.time - this.before.clock.time, 1e-3);
    const slewError = signedAngle(bearing(this.base, point) - this.angle(now));
    const slewSpeed = signedAngle(this.angle(now) - this.angle(this.before)) / dt;
    const reach = (flatDistance(this.base, point) - this.rIn) / (this.rOut - this.rIn);
    const reachError = reach - this.reach(now);
    const reachSpeed = (this.reach(now) - this.reach(this.before)) / dt;
    const buttons = [];
    // Slew "-" turns toward larger bearings; trolley "-" runs out.
    const slew = approach(slewError, slewSpeed, kSlew, dt);
    if (slew) buttons.push(`${craneButtons}/${slew > 0 ? 'btnSlewMinus' : 'btnSlewPlus'}`);
    const run = approach(reachError, reachSpeed, kTrolley, dt);
    if (run) buttons.push(`${craneButtons}/${run > 0 ? 'btnTrolleyMinus' : 'btnTrolleyPlus'}`);
    const there = flatDistance(now.hook, point) < kOverPoint &&
                  flatDistance(now.hook, now.trolley) < kSwayLimit &&
                  Math.abs(slewSpeed) < kSlew.accel * dt && Math.abs(reachSpeed) < kTrolley.accel * dt;
    return { buttons, there };
  }

  // Brings the hook over `point` (as for steer) and holds still there, hook hanging plumb.
  async over(point, step, seconds = 60) {
    const since = this.before.clock.time;
    for (;;) {
      const now = await this.frame(step, since, seconds);
      const { buttons, there } = this.steer(now, point);
      this.before = now;
      if (there) {
        await this.fingers.release();
        return now;
      }
      await this.fingers.hold(...buttons);
    }
  }

  // Holds the hoist button for `way` ('up' or 'down'), keeping the hook over `point` if one is
  // given, until done(reading) or until the hook has not moved for `settle` seconds of play
  // (the rope's end, the hook resting on something; a rope paid out past a resting hook must
  // first be taken in again). Gives the last reading.
  async hoist(way, done, step, { settle = 1.5, point = null, seconds = 40 } = {}) {
    const since = this.before.clock.time;
    const rope = `${craneButtons}/${way === 'up' ? 'btnRopeMinus' : 'btnRopePlus'}`;
    let movedAt = since;
    await this.fingers.hold(rope);
    for (;;) {
      const now = await this.frame(step, since, seconds);
      if (Math.abs(now.hook[1] - this.before.hook[1]) > 0.003) movedAt = now.clock.time;
      const buttons = point ? this.steer(now, point).buttons : [];
      this.before = now;
      if (done(now) || now.clock.time - movedAt > settle) {
        await this.fingers.release();
        return now;
      }
      await this.fingers.hold(rope, ...buttons);
    }
  }
}

// Works the crane from its buttons until the pallet hangs `height` metres above where it lay,
// picking it up again if the hook misses. Gives the pallet's height before and after, and the
// driver for the rest of the job.
export async function liftPallet(page, fingers, height = 2) {
  const driver = new CraneDriver(page, fingers);
  await driver.start();
  const resting = driver.before.pallet;
  for (let attempt = 1; ; ++attempt) {
    await driver.hoist('up', () => false, 'raise the hook', { settle: 0.5 });
    const over = await driver.over(resting, 'bring the hook over the pallet');
    const lowered = await driver.hoist('down', (s) => s.held, 'lower the hook onto the pallet',
                                       { point: resting });
    if (lowered.held) break;
    if (attempt === 3) fail(`the hook missed the pallet ${attempt} times (last over ${over.hook})`);
  }
  const reading = await driver.hoist('up', (s) => s.pallet[1] - resting[1] > height,
                                    'lift the pallet', { settle: 4 });
  if (!reading.held) fail('the pallet fell off the hook while it was lifted');
  return { driver, restingHeight: resting[1], liftedHeight: reading.pallet[1] };
}

// Carries the lifted pallet over the drop zone and lowers it until the zone takes it off the
// hook. The hook took the pallet where it touched it, so the hook aims off the zone's centre by
// as much as the pallet hangs off the hook.
export async function deliverPallet(page, driver) {
  const centre = await page.evaluate(readPosition, dropZone);
  const zone = (s) => [centre[0] + s.hook[0] - s.pallet[0], 0, centre[2] + s.hook[2] - s.pallet[2]];
  await driver.over(zone, 'carry the pallet over the drop zone');
  const reading = await driver.hoist('down', (s) => !s.held, 'lower the pallet into the zone',
                                    { point: zone });
  if (reading.held) fail('the zone did not take the pallet when it was lowered onto it');
}
