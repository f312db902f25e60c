// Prepended to the programs that run under Node.js (the tests, the benchmarks and the headless
// game): they see the environment they were started with, as they would on the desktop. Without
// it Emscripten hands them a fixed, made-up one.
if (typeof process === 'object' && process.env) {
  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    Object.assign(ENV, process.env);
  });
}
