// Runs before the game's main: the data folder is the browser's persistent store (IndexedDB),
// read in before the game looks for its settings and player files.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('marrowind-data');
  FS.syncfs(true, function (error) {
    if (error) err('marrowind: reading the data folder failed: ' + error);
    removeRunDependency('marrowind-data');
  });
});

// Where a named object (a name or a path "A/B/C") sits on the canvas, in the canvas's pixels,
// and what it says: {found, active, x, y, text, field, screenWidth, screenHeight}; null before
// the game runs.
Module.marrowindQuery = function (name) {
  if (!Module.marrowindApp) return null;
  const nameSize = lengthBytesUTF8(name) + 1;
  const namePtr = _malloc(nameSize);
  stringToUTF8(name, namePtr, nameSize);
  let size = 4096;
  let out = _malloc(size);
  let needed = _mw_query(Module.marrowindApp, namePtr, out, size);
  if (needed >= size) {
    _free(out);
    size = needed + 1;
    out = _malloc(size);
    _mw_query(Module.marrowindApp, namePtr, out, size);
  }
  const text = UTF8ToString(out);
  _free(out);
  _free(namePtr);
  return JSON.parse(text);
};
