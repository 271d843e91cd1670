// Reads the sample palette files Quorvel wrote with readers written elsewhere
// and checks that they find the same colours, and the names where the format
// keeps them. Usage: node check_readers.mjs SAMPLES_DIR EXPECTED_JSON
// Exits 1 on any mismatch, printing each.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const require = createRequire(import.meta.url);
const here = dirname(fileURLToPath(import.meta.url));
const [samples, expectedPath, paletteSamples] = process.argv.slice(2);
const expected = JSON.parse(readFileSync(expectedPath, "utf8"));
const hexes = expected.colours.map((c) => c.hex.toUpperCase());
// Where a format needs a name, an unnamed colour is written as its HTML code.
const names = expected.colours.map((c) => c.name || c.hex.toUpperCase());
const failures = [];
const versions = {};

function same(what, got, want) {
  const a = JSON.stringify(got);
  const b = JSON.stringify(want);
  if (a !== b) failures.push(`${what}:\n    got  ${a}\n    want ${b}`);
  else console.log(`ok   ${what}`);
}

function hexOf(r, g, b) {
  return "#" + [r, g, b].map((v) => Math.round(v).toString(16).padStart(2, "0")).join("").toUpperCase();
}

// What Quorvel imports from a file another program wrote.
function quorvelReads(path) {
  return JSON.parse(execFileSync(paletteSamples, ["--read", path], { encoding: "utf8" }));
}

function version(name) {
  versions[name] = JSON.parse(readFileSync(join(here, "node_modules", name, "package.json"), "utf8")).version;
}

// anypalette: ASE, ACO, Paint.NET and GIMP.
{
  const AnyPalette = require("anypalette");
  version("anypalette");
  for (const [file, keepsNames] of [
    ["sample.ase", true],
    ["sample.aco", true],
    ["sample.txt", false],
    ["sample.gpl", true],
  ]) {
    const data = readFileSync(join(samples, file));
    let palette = null;
    AnyPalette.loadPalette({ data: new Uint8Array(data).buffer, fileName: file }, (error, read) => {
      if (error) failures.push(`anypalette ${file}: ${error.message}`);
      palette = read;
    });
    if (!palette) continue;
    const colours = [...palette].map((c) => hexOf(c.red * 255, c.green * 255, c.blue * 255));
    same(`anypalette ${file} colours`, colours, hexes);
    if (keepsNames) same(`anypalette ${file} names`, [...palette].map((c) => c.name), names);
  }
}

// anypalette's writers: the palette it read from our GIMP file, written in
// each format it writes that Quorvel reads, imports into Quorvel exactly.
{
  const AnyPalette = require("anypalette");
  let palette = null;
  const data = readFileSync(join(samples, "sample.gpl"));
  AnyPalette.loadPalette({ data: new Uint8Array(data).buffer, fileName: "sample.gpl" }, (error, read) => {
    palette = read;
  });
  const out = mkdtempSync(join(tmpdir(), "quorvel-ap-"));
  for (const [format, file, keepsNames] of [
    ["ADOBE_SWATCH_EXCHANGE_PALETTE", "written.ase", true],
    ["ADOBE_COLOR_SWATCH_PALETTE", "written.aco", true],
    ["GIMP_PALETTE", "written.gpl", true],
    ["PAINTDOTNET_PALETTE", "written.txt", false],
    ["CSS_VARIABLES", "written.css", false],
    ["SCSS_VARIABLES", "written.scss", false],
    ["LESS_VARIABLES", "written.less", false],
  ]) {
    const content = AnyPalette.writePalette(palette, AnyPalette.formats[format]);
    writeFileSync(join(out, file), typeof content === "string" ? content : Buffer.from(content));
    const read = quorvelReads(join(out, file));
    const colours = read.palettes.length === 1 ? read.palettes[0].colours : [];
    same(`quorvel reads anypalette's ${file} colours`, colours.map((c) => c.hex), hexes);
    if (keepsNames) same(`quorvel reads anypalette's ${file} names`, colours.map((c) => c.name), expected.colours.map((c) => c.name));
  }
}

// ase-util: ASE, with its group.
{
  const ase = require("ase-util");
  version("ase-util");
  const read = ase.read(readFileSync(join(samples, "sample.ase")));
  const group = read.find((entry) => entry.type === "group");
  same("ase-util group name", group && group.name, expected.title);
  const entries = group ? group.entries : read;
  same("ase-util colours", entries.map((e) => "#" + e.color.hex.toUpperCase()), hexes);
  same("ase-util names", entries.map((e) => e.name), names);
}

// Style Dictionary: CSS variables built from the tokens file.
{
  const { default: StyleDictionary } = await import("style-dictionary");
  version("style-dictionary");
  const out = mkdtempSync(join(tmpdir(), "quorvel-sd-"));
  const dictionary = new StyleDictionary({
    source: [join(samples, "sample.tokens.json")],
    log: { verbosity: "silent", warnings: "disabled" },
    platforms: {
      css: {
        transformGroup: "css",
        buildPath: out + "/",
        files: [{ destination: "variables.css", format: "css/variables" }],
      },
    },
  });
  await dictionary.buildAllPlatforms();
  const css = readFileSync(join(out, "variables.css"), "utf8");
  const values = [...css.matchAll(/--[^:]+:\s*([^;]+);/g)].map((m) => m[1].trim().toUpperCase());
  same("style-dictionary css/variables values", values, hexes);
  // What it writes for style sheets imports into Quorvel as the same colours.
  const sheets = new StyleDictionary({
    source: [join(samples, "sample.tokens.json")],
    log: { verbosity: "silent", warnings: "disabled" },
    platforms: {
      scss: { transformGroup: "scss", buildPath: out + "/", files: [{ destination: "v.scss", format: "scss/variables" }] },
      less: { transformGroup: "less", buildPath: out + "/", files: [{ destination: "v.less", format: "less/variables" }] },
      json: { transformGroup: "js", buildPath: out + "/", files: [{ destination: "v.json", format: "json/nested" }] },
    },
  });
  await sheets.buildAllPlatforms();
  for (const file of ["variables.css", "v.scss", "v.less"]) {
    const read = quorvelReads(join(out, file));
    const colours = read.palettes.length === 1 ? read.palettes[0].colours : [];
    same(`quorvel reads style-dictionary's ${file} colours`, colours.map((c) => c.hex), hexes);
  }
}

// lightningcss: our CSS and Tailwind theme parse without a warning.
{
  const { transform } = require("lightningcss");
  version("lightningcss");
  for (const file of ["sample.css", "sample.tailwind.css", "sample.tailwind-oklch.css"]) {
    const { warnings } = transform({
      filename: file,
      code: readFileSync(join(samples, file)),
      errorRecovery: true,
      customAtRules: { theme: { prelude: null, body: "declaration-list" } },
    });
    same(`lightningcss ${file} warnings`, warnings.map((w) => w.message), []);
  }
}

// Tailwind's CLI: a page using every colour of our theme compiles to the
// theme's values, and a utility for each.
{
  version("@tailwindcss/cli");
  for (const file of ["sample.tailwind.css", "sample.tailwind-oklch.css"]) {
    const theme = readFileSync(join(samples, file), "utf8");
    const declared = [...theme.matchAll(/--color-([^:\s]+):\s*([^;]+);/g)];
    const classes = declared.map((m) => `bg-${m[1]}`);
    const work = mkdtempSync(join(tmpdir(), "quorvel-tw-"));
    writeFileSync(
      join(work, "input.css"),
      `@import "tailwindcss";\n${theme}\n@source inline("${classes.join(" ")}");\n`,
    );
    execFileSync(
      process.execPath,
      [join(here, "node_modules/@tailwindcss/cli/dist/index.mjs"), "-i", "input.css", "-o", "out.css"],
      { cwd: work, stdio: "pipe", env: { ...process.env, NODE_PATH: join(here, "node_modules") } },
    );
    const out = readFileSync(join(work, "out.css"), "utf8");
    const numbers = (text) => (text.match(/-?[\d.]+/g) || []).map(Number);
    const values = declared.map((m) => {
      const found = out.match(new RegExp(`--color-${m[1].replace(/[.*+?^${}()|[\]\\]/g, "\\$&")}:\\s*([^;]+);`, "u"));
      if (!found) return null;
      const value = found[1].trim();
      // Compiled values may be re-serialised: compare hex case-blind, oklch by its numbers.
      return value.startsWith("#")
        ? value.toUpperCase() === m[2].trim().toUpperCase()
        : numbers(value).every((n, i) => Math.abs(n - numbers(m[2])[i]) < 1e-9);
    });
    same(`tailwind ${file} theme values`, values, declared.map(() => true));
    same(
      `tailwind ${file} utilities`,
      classes.map((c) => out.includes(`background-color: var(--color-${c.slice(3)})`)),
      classes.map(() => true),
    );
  }
}

console.log(`readers: ${JSON.stringify(versions)}`);
if (failures.length) {
  console.error(`${failures.length} mismatch(es):\n  ${failures.join("\n  ")}`);
  process.exit(1);
}
console.log("every reader found the same colours");
