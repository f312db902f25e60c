// Serves the page of the browser build on 127.0.0.1 as a web server should for it: the compressed
// copies with their Content-Encoding, the .wasm as application/wasm (so that it compiles while it
// streams in), and revalidation instead of downloading again (scripts/web/devtools.mjs).
//
//   node scripts/web/serve.mjs PAGE_DIR PORT
import { serveFolder } from './devtools.mjs';

const [pageDir, port] = process.argv.slice(2);
const server = await serveFolder(pageDir, { port: Number(port), log: true });
console.log(`Timber Isles: ${server.url}`);
