// Launching headless Chromium for the browser tests, or saying clearly why
// it cannot be had here (a skip, not a failure).
import { execFileSync } from 'node:child_process';

export const SKIP = Symbol('skip');

export function skip(why) {
  console.log(`SKIP: ${why}`);
  throw SKIP;
}

// A 19.5:9 phone held in landscape: 844x390 CSS pixels at a device pixel
// ratio of 2 (1688x780 on the screen), touch on.
export const PHONE = {
  viewport: { width: 844, height: 390 },
  deviceScaleFactor: 2,
  isMobile: true,
  hasTouch: true,
};

function findChromium() {
  if (process.env.LS_CHROMIUM) return process.env.LS_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim() || null;
  } catch {
    return null;
  }
}

export async function launchBrowser() {
  let chromium;
  try {
    ({ chromium } = await import('playwright-core'));
  } catch {
    skip('playwright-core is not installed (scripts/install-web-test-deps.sh installs it)');
  }
  const executablePath = findChromium();
  if (!executablePath) skip('no Chromium on this machine (scripts/install-web-test-deps.sh installs it)');
  try {
    return await chromium.launch({
      executablePath,
      headless: true,
      timeout: 60000,
      // WebGL 2 through SwiftShader: no GPU is needed.
      args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--disable-gpu', '--disable-dev-shm-usage',
        '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
  } catch (e) {
    skip(`Chromium cannot start here: ${String(e.message).split('\n')[0]}`);
  }
  return null;
}
