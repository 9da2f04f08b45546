// Serves a folder (the web build's page) on 127.0.0.1, for scripts/web and the browser checks.
// Only files inside the folder are served, only to GET and HEAD, never cached.
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const c_Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
  '.json': 'application/json',
};

// The file a request path names inside root, or null when it names none there.
export function resolveInside(root, requestPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(requestPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const relative = path.posix.normalize('/' + decoded).replace(/^\/+/, '') || 'index.html';
  const file = path.resolve(root, relative);
  const base = path.resolve(root);
  return file === base || file.startsWith(base + path.sep) ? file : null;
}

// Starts serving `root`; resolves to { server, url } once it listens (port 0: any free port).
export function startServer(root, port = 0) {
  const requests = [];
  const server = createServer(async (request, response) => {
    const { pathname } = new URL(request.url, 'http://127.0.0.1');
    requests.push(pathname);
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let file = resolveInside(root, pathname);
    try {
      if (file && (await fs.stat(file)).isDirectory()) file = path.join(file, 'index.html');
      const stat = file ? await fs.stat(file) : null;
      if (!stat || !stat.isFile()) throw new Error('not found');
      response.writeHead(200, {
        'Content-Type': c_Types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        'Cache-Control': 'no-store',
        'X-Content-Type-Options': 'nosniff',
      });
      if (request.method === 'HEAD') response.end();
      else createReadStream(file).pipe(response);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Not found\n');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/`, requests });
    });
  });
}

// node web/serve.mjs <folder> [port]
if (import.meta.url === pathToFileURL(process.argv[1] || '').href) {
  const root = process.argv[2];
  const port = Number(process.argv[3] || 8080);
  if (!root || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node web/serve.mjs <folder> [port]');
    process.exit(2);
  }
  try {
    await fs.access(path.join(root, 'index.html'));
  } catch {
    console.error(`web/serve.mjs: ${root} has no index.html (build the web build first: scripts/web)`);
    process.exit(1);
  }
  startServer(root, port).then(
    ({ url }) => console.log(`Douse is served at ${url} (Ctrl+C stops it)`),
    (error) => {
      console.error(`web/serve.mjs: can't serve on 127.0.0.1:${port}: ${error.message}`);
      process.exit(1);
    });
}
