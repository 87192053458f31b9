// The cockpit page: the panel's windows drawn by the server, the mouse
// forwarded to the gauges, and the host's state beside them, kept live by
// the server's event stream. Everything goes through the JSON API.
'use strict';

const $ = (id) => document.getElementById(id);

// A press is held until the button comes up; the server ends it there.
const HOLD_CYCLES = 18 * 3600;
const ZOOMS = [0.5, 0.75, 1, 1.5, 2, 3, 4];
const LOG_LINES = 400;

// Cursor shapes of the host's mouse areas by number.
const arrowCursor = (path) =>
  `url("data:image/svg+xml,${encodeURIComponent(
    `<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24'><path d='${path}' fill='white' stroke='black' stroke-width='1.5'/></svg>`
  )}") 12 12`;
const CURSORS = {
  [-1]: 'default',
  0: 'default',
  1: `${arrowCursor('M12 2 L21 13 H15 V22 H9 V13 H3 Z')}, n-resize`,
  2: `${arrowCursor('M12 22 L21 11 H15 V2 H9 V11 H3 Z')}, s-resize`,
  3: `${arrowCursor('M2 12 L13 3 V9 H22 V15 H13 V21 Z')}, w-resize`,
  4: `${arrowCursor('M22 12 L11 3 V9 H2 V15 H11 V21 Z')}, e-resize`,
  5: 'pointer',
  6: 'crosshair',
  7: 'grab',
};

const cockpit = {
  panel: null,
  cycle: 0,
  paused: false,
  night: false,
  flight: null, // {file, position, length, playing} with --flight
  seeking: false, // the flight slider is being dragged
  zoom: 1,
  shown: null, // window number, or 'all'
  tokens: new Map(), // id -> {id, name, value, bcd}
  named: new Map(), // "name gauge" -> {name, gauge, value}
  frames: new Map(), // window number -> {etag, loading, again, url}
  hover: null,
};

// ---------------------------------------------------------------- API

async function post(path, body) {
  try {
    const res = await fetch(path, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(body),
    });
    if (!res.ok) {
      say(await res.text());
      return null;
    }
    return await res.json();
  } catch (error) {
    say(`${path}: ${error.message}`);
    return null;
  }
}

let messageTimer = 0;
function say(text) {
  $('message').textContent = text.trim();
  clearTimeout(messageTimer);
  messageTimer = setTimeout(() => ($('message').textContent = ''), 5000);
}

const windowName = (number) => `${number < 10 ? '0' : ''}${number}`;
const hex = (value) => `0x${Math.trunc(value).toString(16)}`;

// ---------------------------------------------------------------- windows

function buildWindows() {
  const tabs = $('tabs');
  const holder = $('windows');
  for (const w of cockpit.panel.windows) {
    const tab = document.createElement('button');
    tab.textContent = w.title || `Window ${windowName(w.number)}`;
    tab.dataset.window = w.number;
    tab.addEventListener('click', () => show(w.number));
    tabs.append(tab);

    const figure = document.createElement('figure');
    figure.className = 'window';
    figure.dataset.window = w.number;
    const caption = document.createElement('figcaption');
    caption.textContent = `${tab.textContent} (${w.width} × ${w.height})`;
    const stage = document.createElement('div');
    stage.className = 'stage';
    const img = document.createElement('img');
    img.alt = tab.textContent;
    img.draggable = false;
    const areas = document.createElement('div');
    areas.className = 'areas';
    for (const gauge of w.gauges)
      for (const area of gauge.areas) {
        const box = document.createElement('div');
        box.className = area.repeat ? 'area repeat' : 'area';
        box.title = gauge.gauge;
        Object.assign(box.dataset, { x: area.x, y: area.y, w: area.width, h: area.height });
        areas.append(box);
      }
    stage.append(img, areas);
    figure.append(caption, stage);
    holder.append(figure);
    attachMouse(stage, w);
    cockpit.frames.set(w.number, { etag: '', loading: false, again: false, url: '' });
  }
  const all = document.createElement('button');
  all.textContent = 'Side by side';
  all.dataset.window = 'all';
  all.addEventListener('click', () => show('all'));
  tabs.append(all);
  show(cockpit.panel.windows[0].number);
  applyZoom();
}

function show(which) {
  cockpit.shown = which;
  for (const tab of $('tabs').children) tab.setAttribute('aria-pressed', String(tab.dataset.window === String(which)));
  for (const figure of document.querySelectorAll('.window'))
    figure.hidden = which !== 'all' && figure.dataset.window !== String(which);
  refreshFrames();
}

const visibleWindows = () =>
  cockpit.panel.windows.filter((w) => cockpit.shown === 'all' || w.number === cockpit.shown);

function applyZoom() {
  const z = cockpit.zoom;
  $('zoom').textContent = `${Math.round(z * 100)}%`;
  for (const figure of document.querySelectorAll('.window')) {
    const w = cockpit.panel.windows.find((x) => String(x.number) === figure.dataset.window);
    const stage = figure.querySelector('.stage');
    stage.classList.toggle('zoomed', z > 1);
    Object.assign(stage.style, { width: `${w.width * z}px`, height: `${w.height * z}px` });
    const img = figure.querySelector('img');
    Object.assign(img.style, { width: `${w.width * z}px`, height: `${w.height * z}px` });
    for (const box of figure.querySelectorAll('.area'))
      Object.assign(box.style, {
        left: `${box.dataset.x * z}px`,
        top: `${box.dataset.y * z}px`,
        width: `${box.dataset.w * z}px`,
        height: `${box.dataset.h * z}px`,
      });
  }
}

// Fetches a window's picture unless the server says it is unchanged; one
// request per window at a time, and one more if asked meanwhile.
async function refreshFrame(number) {
  const frame = cockpit.frames.get(number);
  if (frame.loading) {
    frame.again = true;
    return;
  }
  frame.loading = true;
  try {
    const headers = frame.etag ? { 'If-None-Match': frame.etag } : {};
    const res = await fetch(`/window/${windowName(number)}.png`, { headers, cache: 'no-store' });
    if (res.status === 200) {
      const blob = await res.blob();
      const url = URL.createObjectURL(blob);
      const img = document.querySelector(`.window[data-window="${number}"] img`);
      await new Promise((resolve) => {
        img.onload = img.onerror = resolve;
        img.src = url;
      });
      if (frame.url) URL.revokeObjectURL(frame.url);
      frame.url = url;
      frame.etag = res.headers.get('ETag') || '';
      img.dataset.etag = frame.etag;
    }
    const img = document.querySelector(`.window[data-window="${number}"] img`);
    img.dataset.cycle = String(cockpit.cycle);
  } catch (error) {
    // The next update asks again.
  } finally {
    frame.loading = false;
    if (frame.again) {
      frame.again = false;
      refreshFrame(number);
    }
  }
}

function refreshFrames() {
  if (!cockpit.panel) return;
  for (const w of visibleWindows()) refreshFrame(w.number);
}

// ---------------------------------------------------------------- mouse

// The gauge under a window point, topmost first, and its area there.
function under(w, x, y) {
  let gauge = null;
  for (let i = w.gauges.length - 1; i >= 0; --i) {
    const g = w.gauges[i];
    if (x < g.x || y < g.y || x >= g.x + g.width || y >= g.y + g.height) continue;
    const area = g.areas.find((a) => x >= a.x && y >= a.y && x < a.x + a.width && y < a.y + a.height);
    if (area) return { gauge: g, area };
    gauge = gauge || { gauge: g, area: null };
  }
  return gauge;
}

function attachMouse(stage, w) {
  const point = (event) => {
    const rect = stage.getBoundingClientRect();
    return {
      x: Math.floor((event.clientX - rect.left) / cockpit.zoom),
      y: Math.floor((event.clientY - rect.top) / cockpit.zoom),
    };
  };
  let press = null;
  const tooltip = $('tooltip');

  stage.addEventListener('mousemove', (event) => {
    const p = point(event);
    const hit = under(w, p.x, p.y);
    stage.style.cursor = hit && hit.area ? CURSORS[hit.area.cursor] || 'default' : 'default';
    const text = hit && hit.gauge.tooltip;
    if (text) {
      tooltip.textContent = text;
      tooltip.hidden = false;
      tooltip.style.left = `${event.clientX + 14}px`;
      tooltip.style.top = `${event.clientY + 18}px`;
    } else {
      tooltip.hidden = true;
    }
  });
  stage.addEventListener('mouseleave', () => {
    tooltip.hidden = true;
    release();
  });
  stage.addEventListener('mousedown', (event) => {
    if (event.button !== 0) return;
    event.preventDefault();
    const p = point(event);
    if (p.x < 0 || p.y < 0 || p.x >= w.width || p.y >= w.height) return;
    press = post('/api/click', { window: w.number, x: p.x, y: p.y, hold: HOLD_CYCLES });
  });
  const release = () => {
    if (!press) return;
    press.then(() => post('/api/release', {}));
    press = null;
  };
  stage.addEventListener('mouseup', release);
}

// ---------------------------------------------------------------- side panel

function tokenText(token) {
  if (typeof token.value !== 'number') return String(token.value);
  return token.bcd ? hex(token.value) : String(token.value);
}

function parseValue(text) {
  const t = text.trim();
  if (/^-?0x[0-9a-f]+$/i.test(t)) return (t.startsWith('-') ? -1 : 1) * parseInt(t.replace('-', ''), 16);
  if (t === '' || !/^[-+]?(\d+\.?\d*|\.\d+)(e[-+]?\d+)?$/i.test(t)) return null;
  return Number(t);
}

function valueInput(read, write) {
  const input = document.createElement('input');
  input.value = read();
  input.spellcheck = false;
  input.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') input.blur();
    if (event.key === 'Escape') {
      input.value = read();
      input.blur();
    }
  });
  input.addEventListener('change', async () => {
    const value = parseValue(input.value);
    input.classList.toggle('invalid', value === null);
    if (value === null) return;
    if (await write(value)) {
      input.classList.add('changed');
      setTimeout(() => input.classList.remove('changed'), 800);
    }
  });
  return input;
}

// A side-panel row: a name, a dim detail and an editable value.
function editRow(name, detail, input) {
  const row = document.createElement('tr');
  const cells = [name, detail].map((text) => {
    const cell = document.createElement('td');
    cell.textContent = text;
    return cell;
  });
  cells[1].className = 'id';
  const value = document.createElement('td');
  value.append(input);
  row.append(...cells, value);
  return row;
}

function tokenRow(token) {
  const input = valueInput(
    () => tokenText(cockpit.tokens.get(token.id)),
    (v) => post('/api/tokens', { [token.id]: v })
  );
  const row = editRow(token.name || '(unnamed)', token.id, input);
  row.dataset.id = token.id;
  row.dataset.search = `${token.name.toLowerCase()} ${token.id}`;
  return row;
}

function renderTokens() {
  const body = $('tokens').tBodies[0];
  body.replaceChildren(...[...cockpit.tokens.values()].sort((a, b) => a.id - b.id).map(tokenRow));
  filterTokens();
}

function filterTokens() {
  const words = $('token-search').value.trim().toLowerCase();
  for (const row of $('tokens').tBodies[0].rows) row.hidden = words !== '' && !row.dataset.search.includes(words);
}

function showToken(id) {
  const row = $('tokens').querySelector(`tr[data-id="${id}"]`);
  if (!row) return renderTokens();
  const input = row.querySelector('input');
  if (document.activeElement !== input) input.value = tokenText(cockpit.tokens.get(id));
}

const namedKey = (n) => `${n.name} ${n.gauge}`;

function renderNamed() {
  const rows = [...cockpit.named.values()].map((n) => {
    const input = valueInput(
      () => String(cockpit.named.get(namedKey(n))?.value ?? ''),
      (v) => post('/api/named', { [n.name]: v })
    );
    const row = editRow(n.name, n.gauge, input);
    row.dataset.key = namedKey(n);
    return row;
  });
  $('named').tBodies[0].replaceChildren(...rows);
}

function describe(e) {
  switch (e.event) {
    case 'key':
      return `${e.name || e.id} ${e.name ? e.id : ''} value ${e.value} from ${e.gauge}`;
    case 'sound':
      return `${e.call}${e.path ? ` ${e.path}` : ''}${e.cut ? ` (cuts ${e.cut})` : ''} from ${e.gauge}`;
    case 'token':
      return `${e.name || 'token'} (${e.id}) = ${e.value} by ${e.by}`;
    case 'named':
      return `${e.name} = ${e.value} in ${e.gauge}`;
    case 'unregister':
      return `${e.name} withdrawn by ${e.gauge}`;
    case 'systems':
      return `${e.name || e.id}: ${e.note}`;
    default:
      return e.text || JSON.stringify(e);
  }
}

function logEntries(entries) {
  const log = $('log');
  const items = entries.map((e) => {
    const item = document.createElement('li');
    item.className = e.event;
    const cycle = document.createElement('span');
    cycle.className = 'cycle';
    cycle.textContent = e.cycle;
    const kind = document.createElement('span');
    kind.className = 'kind';
    kind.textContent = e.event;
    item.append(cycle, kind, document.createTextNode(describe(e)));
    return item;
  });
  log.prepend(...items.reverse());
  while (log.children.length > LOG_LINES) log.lastChild.remove();
}

// ---------------------------------------------------------------- sound

// As the simulator plays them: the Windows wave player one sound at a time,
// a new one cutting the old; GaugeSound each sound on its own until it ends,
// until GaugeStopSound names its path or its name (letter case does not
// count, as in Windows paths; an empty argument names none) or until
// TerminateSounds.
let wave = null;
const librarySounds = new Set(); // { audio, path, name }

const lowerAscii = (text) => text.replace(/[A-Z]/g, (c) => c.toLowerCase());
const sameAnyCase = (a, b) => lowerAscii(a) === lowerAscii(b);

function startAudio(url) {
  if (!url || !$('sound').checked) return null;
  const audio = new Audio(url);
  audio.play().catch(() => {});
  return audio;
}

function stopWave() {
  if (wave) wave.pause();
  wave = null;
}

function stopLibrarySounds(named) {
  for (const sound of librarySounds) {
    if (!named(sound)) continue;
    sound.audio.pause();
    librarySounds.delete(sound);
  }
}

function play(entry) {
  if (entry.call === 'PlaySoundA') {
    stopWave();
    wave = startAudio(entry.url);
  } else if (entry.call === 'GaugePlaySound') {
    const audio = startAudio(entry.url);
    if (!audio) return;
    const sound = { audio, path: entry.path || '', name: entry.name || '' };
    librarySounds.add(sound);
    audio.addEventListener('ended', () => librarySounds.delete(sound));
  } else if (entry.call === 'GaugeStopSound') {
    const argument = entry.name || '';
    if (argument)
      stopLibrarySounds((sound) => sameAnyCase(argument, sound.path) || sameAnyCase(argument, sound.name));
  } else if (entry.call === 'TerminateSounds') {
    stopLibrarySounds(() => true);
  }
}

// ---------------------------------------------------------------- state

function applyStatus(s) {
  cockpit.cycle = s.cycle;
  cockpit.paused = s.paused;
  cockpit.night = s.night;
  $('cycle').textContent = s.cycle;
  $('play').textContent = s.paused ? 'Play' : 'Pause';
  $('step').disabled = !s.paused;
  showFlight(s.flight);
  $('lighting').textContent = s.night ? 'Day' : 'Night';
  $('lighting').setAttribute('aria-pressed', String(s.night));
  const tick = cockpit.tokens.get(1);
  if (tick && tick.value !== s.tick) {
    tick.value = s.tick;
    showToken(1);
  }
}

function clockText(seconds) {
  const whole = Math.floor(seconds);
  return `${Math.floor(whole / 60)}:${String(whole % 60).padStart(2, '0')}`;
}

function showFlight(flight) {
  cockpit.flight = flight;
  $('flight').hidden = !flight;
  if (!flight) return;
  $('flight-play').textContent = flight.playing ? 'Pause flight' : 'Play flight';
  const seek = $('flight-seek');
  seek.max = flight.length;
  if (!cockpit.seeking) seek.value = flight.position;
  $('flight-time').textContent = `${clockText(flight.position)} / ${clockText(flight.length)}`;
}

function applyState(s) {
  applyStatus(s);
  cockpit.tokens = new Map(s.tokens.map((t) => [t.id, t]));
  cockpit.named = new Map(s.named.map((n) => [namedKey(n), n]));
  renderTokens();
  renderNamed();
  $('log').replaceChildren();
  logEntries(s.events);
  refreshFrames();
}

function applyUpdate(u) {
  if (u.reset) {
    fetch('/api/state')
      .then((res) => res.json())
      .then(applyState);
    return;
  }
  applyStatus(u);
  let namedChanged = false;
  for (const e of u.events) {
    if (e.event === 'token') {
      const token = cockpit.tokens.get(e.id) || { id: e.id, name: e.name, bcd: false };
      token.value = e.value;
      cockpit.tokens.set(e.id, token);
      showToken(e.id);
    } else if (e.event === 'named') {
      cockpit.named.set(namedKey(e), { name: e.name, gauge: e.gauge, value: e.value });
      namedChanged = true;
    } else if (e.event === 'unregister') {
      cockpit.named.delete(namedKey(e));
      namedChanged = true;
    } else if (e.event === 'sound') {
      play(e);
    }
  }
  if (namedChanged) renderNamed();
  if (u.events.length) logEntries(u.events);
  refreshFrames();
}

function openFeed() {
  const feed = new EventSource('/api/events');
  const connection = $('connection');
  feed.addEventListener('open', () => {
    connection.textContent = 'live';
    connection.className = 'live';
  });
  feed.addEventListener('error', () => {
    connection.textContent = 'reconnecting…';
    connection.className = '';
  });
  feed.addEventListener('state', (event) => applyState(JSON.parse(event.data)));
  feed.addEventListener('update', (event) => applyUpdate(JSON.parse(event.data)));
}

// ---------------------------------------------------------------- controls

function attachControls() {
  $('zoom-in').addEventListener('click', () => zoomBy(1));
  $('zoom-out').addEventListener('click', () => zoomBy(-1));
  $('outline').addEventListener('change', (event) => document.body.classList.toggle('outlined', event.target.checked));
  $('lighting').addEventListener('click', () => post('/api/tokens', { PANEL_LIGHTS: cockpit.night ? 0 : 1 }));
  $('play').addEventListener('click', async () => {
    const s = await post('/api/clock', { paused: !cockpit.paused });
    if (s) applyStatus(s);
  });
  $('step').addEventListener('click', () => post('/api/cycles', { count: 1 }));
  $('flight-play').addEventListener('click', async () => {
    const s = await post('/api/flight', { play: !(cockpit.flight && cockpit.flight.playing) });
    if (s) applyStatus(s);
  });
  const seek = $('flight-seek');
  seek.addEventListener('input', () => {
    cockpit.seeking = true;
    $('flight-time').textContent = `${clockText(Number(seek.value))} / ${clockText(Number(seek.max))}`;
  });
  seek.addEventListener('change', async () => {
    const s = await post('/api/flight', { seek: Number(seek.value) });
    cockpit.seeking = false;
    if (s) applyStatus(s);
  });
  $('token-search').addEventListener('input', filterTokens);
  $('sound').addEventListener('change', (event) => {
    if (event.target.checked) return;
    stopWave();
    stopLibrarySounds(() => true);
  });
  for (const box of document.querySelectorAll('#log-filters input'))
    box.addEventListener('change', () => document.body.classList.toggle(`hide-${box.dataset.kind}`, !box.checked));
}

function zoomBy(step) {
  const at = ZOOMS.indexOf(cockpit.zoom);
  cockpit.zoom = ZOOMS[Math.min(ZOOMS.length - 1, Math.max(0, at + step))];
  applyZoom();
}

async function start() {
  attachControls();
  const res = await fetch('/api/panel');
  cockpit.panel = await res.json();
  buildWindows();
  openFeed();
}

start();
