// The browser side of the web build's platform services, linked with --js-library.
// HTTP: the page's own fetch (same origin), aborted on cancel or time-out, with the reply
// counted as it streams in so that an endless body is dropped at the limit.
// Files: the data folder lives in IndexedDB; writes are flushed after each save.
mergeInto(LibraryManager.library, {
  $MarrowindHttp: {
    pending: {},  // id -> {controller, timer, timedOut, tooLarge}
    done: [],
    current: null,
  },

  mw_http_post__deps: ['$MarrowindHttp'],
  mw_http_post: function (id, url, body, bodyLength, type, timeoutMs, maxBytes) {
    const controller = new AbortController();
    const entry = { controller: controller, timedOut: false, tooLarge: false };
    MarrowindHttp.pending[id] = entry;
    const finish = (status, bytes, error) => {
      clearTimeout(entry.timer);
      if (!(id in MarrowindHttp.pending)) return;  // cancelled
      delete MarrowindHttp.pending[id];
      MarrowindHttp.done.push({ id: id, status: status, body: bytes, error: error });
    };
    entry.timer = setTimeout(() => { entry.timedOut = true; controller.abort(); }, timeoutMs);
    const headers = {};
    const contentType = UTF8ToString(type);
    if (contentType) headers['Content-Type'] = contentType;
    const init = {
      method: 'POST',
      headers: headers,
      body: HEAPU8.slice(body, body + bodyLength),
      signal: controller.signal,
      cache: 'no-store',
      credentials: 'same-origin',
      redirect: 'follow',
    };
    fetch(UTF8ToString(url), init).then(async (response) => {
      const parts = [];
      let length = 0;
      if (response.body) {
        const reader = response.body.getReader();
        for (;;) {
          const { value, done } = await reader.read();
          if (done) break;
          length += value.length;
          if (length > maxBytes) {
            entry.tooLarge = true;
            controller.abort();
            finish(0, null, 'reply larger than ' + maxBytes + ' bytes, refused');
            return;
          }
          parts.push(value);
        }
      }
      const bytes = new Uint8Array(length);
      let at = 0;
      for (const part of parts) { bytes.set(part, at); at += part.length; }
      finish(response.status, bytes, '');
    }).catch((error) => {
      if (entry.tooLarge) return;
      finish(0, null, entry.timedOut ? 'timed out after ' + timeoutMs + ' ms'
                                     : 'no connection (' + (error && error.message || error) + ')');
    });
  },

  mw_http_cancel__deps: ['$MarrowindHttp'],
  mw_http_cancel: function (id) {
    const entry = MarrowindHttp.pending[id];
    if (!entry) return;
    delete MarrowindHttp.pending[id];
    clearTimeout(entry.timer);
    entry.controller.abort();
  },

  // Takes the next finished request: writes its id, status, body and error lengths into
  // out[0..3] and returns 1, or returns 0 when none has finished. mw_http_copy then copies
  // the body and error text of that request.
  mw_http_next__deps: ['$MarrowindHttp'],
  mw_http_next: function (out) {
    const next = MarrowindHttp.done.shift();
    MarrowindHttp.current = next || null;
    if (!next) return 0;
    next.errorBytes = next.error ? new TextEncoder().encode(next.error) : new Uint8Array(0);
    HEAP32[out >> 2] = next.id;
    HEAP32[(out >> 2) + 1] = next.status;
    HEAP32[(out >> 2) + 2] = next.body ? next.body.length : 0;
    HEAP32[(out >> 2) + 3] = next.errorBytes.length;
    return 1;
  },

  mw_http_copy__deps: ['$MarrowindHttp'],
  mw_http_copy: function (body, error) {
    const current = MarrowindHttp.current;
    if (!current) return;
    if (current.body) HEAPU8.set(current.body, body);
    HEAPU8.set(current.errorBytes, error);
    MarrowindHttp.current = null;
  },

  // Flushes the data folder to IndexedDB. Writes of one frame go together (a file written and
  // its temporary removed), and a flush asked for while one runs follows it, so the last save
  // always reaches the store.
  $MarrowindStore: { busy: false, due: false },
  $marrowindFlush__deps: ['$MarrowindStore'],
  $marrowindFlush: function () {
    MarrowindStore.due = false;
    MarrowindStore.busy = true;
    FS.syncfs(false, (error) => {
      MarrowindStore.busy = false;
      if (error) err('marrowind: saving the data folder failed: ' + error);
      if (MarrowindStore.due) marrowindFlush();
      else if (!error && Module.onDataSaved) Module.onDataSaved();
    });
  },
  mw_persist_data__deps: ['$MarrowindStore', '$marrowindFlush'],
  mw_persist_data: function () {
    if (MarrowindStore.due) return;
    MarrowindStore.due = true;
    if (!MarrowindStore.busy) setTimeout(marrowindFlush, 0);
  },

  // SDL's audio JavaScript calls these helpers by name (autoResumeAudioContext starts the
  // browser's audio on the first tap or key); the audio system refers to this function so
  // that they are linked.
  mw_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  mw_audio_helpers: function () {},
});
