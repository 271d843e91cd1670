#!/usr/bin/env python3
"""The release's files beyond the program: the portable zip, the installer's product code,
the winget and Scoop manifests, and the check of all of them against the published schemas
and against the files they name.

  release.py product-code VERSION
  release.py zip OUT.zip FILE...
  release.py manifests RELEASE_DIR VERSION DOWNLOAD_URL
  release.py validate RELEASE_DIR
"""

import hashlib
import json
import os
import re
import subprocess
import sys
import time
import uuid
import zipfile
from pathlib import Path

import jsonschema
import yaml

ROOT = Path(__file__).resolve().parent.parent
SCHEMAS = ROOT / "packaging" / "schemas"

PACKAGE_ID = "Quorvel.Quorvel"
WINGET_MANIFEST_VERSION = "1.12.0"
UPGRADE_CODE = "{253F506C-9000-4A6F-BCB7-0454564F2C75}"  # as in packaging/msi/quorvel.wxs
DISPLAY_NAME = "Quorvel 取色器"
SHORT_DESCRIPTION = (
    "A small colour picker: the pixel under the pointer as coordinates, RGB, "
    "HTML code and a swatch."
)
DESCRIPTION = (
    "One small window that stays beside your work and shows the pointer's X and Y, the red, "
    "green and blue values of the pixel under it, the packed colour value, the HTML code and "
    "a swatch, up to 60 times a second. A right click copies the colour as HTML, CSS rgb() or "
    "hsl(), HSV and more; Win+Alt+C copies the colour under the pointer from any program; a "
    "loupe shows the pixels around the pointer magnified. The interface is in Chinese."
)
TAGS = ["color-picker", "colour-picker", "eyedropper", "color", "screen", "design"]
SETTINGS_FILE = "quorvel.json"


def artefact_names(version):
    return f"quorvel-{version}-win64.msi", f"quorvel-{version}-win64.zip"


def product_code(version):
    """One product code per version, the same on every build of it: a rebuilt installer of
    one version is the same product, and a newer version is a major upgrade."""
    return "{%s}" % str(uuid.uuid5(uuid.UUID(UPGRADE_CODE[1:-1]), f"quorvel {version}")).upper()


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest().upper()


def source_text(relative, pattern):
    match = re.search(pattern, (ROOT / relative).read_text(encoding="utf-8"))
    if not match:
        sys.exit(f"release.py: cannot read {pattern!r} from {relative}")
    return match.group(1)


def publisher():
    return source_text("res/quorvel.rc", r'VALUE "CompanyName", "([^"]*)"')


def home_page():
    return source_text("src/window/handlers/home_page.h", r'kHomePageAddress = "([^"]*)"')


def copyright_text():
    return source_text("res/quorvel.rc", r'VALUE "LegalCopyright", "([^"]*)"')


def msi_properties(msi):
    """The installer's Property table, read back from the built file."""
    text = subprocess.run(["msiinfo", "export", str(msi), "Property"], check=True,
                          capture_output=True).stdout.decode("utf-8")
    properties = {}
    for line in text.splitlines()[3:]:
        name, _, value = line.partition("\t")
        properties[name] = value
    return properties


def make_zip(out, files):
    """A zip of the files at its top level, with fixed times so that the same files give
    the same bytes (SOURCE_DATE_EPOCH when set, else 1980-01-01, the earliest a zip holds)."""
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH") or 315532800)
    stamp = time.gmtime(max(epoch, 315532800))
    tmp = Path(str(out) + ".tmp")
    with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name in files:
            info = zipfile.ZipInfo(Path(name).name, stamp[:6])
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            archive.writestr(info, Path(name).read_bytes())
    tmp.replace(out)


def winget_header(kind):
    return (f"# yaml-language-server: $schema=https://aka.ms/winget-manifest.{kind}."
            f"{WINGET_MANIFEST_VERSION}.schema.json\n\n")


def write_yaml(path, kind, document):
    body = yaml.safe_dump(document, sort_keys=False, allow_unicode=True, width=100)
    path.write_text(winget_header(kind) + body, encoding="utf-8")


def winget_dir(release, version):
    return release / "manifests" / "winget" / "q" / "Quorvel" / "Quorvel" / version


def make_manifests(release, version, download_url):
    msi_name, zip_name = artefact_names(version)
    msi, archive = release / msi_name, release / zip_name
    properties = msi_properties(msi)
    if properties.get("ProductVersion") != version:
        sys.exit(f"release.py: {msi_name} carries version {properties.get('ProductVersion')}")
    base = download_url.rstrip("/") + "/"
    common = {"PackageIdentifier": PACKAGE_ID, "PackageVersion": version}

    folder = winget_dir(release, version)
    folder.mkdir(parents=True, exist_ok=True)
    write_yaml(folder / f"{PACKAGE_ID}.yaml", "version", {
        **common,
        "DefaultLocale": "en-US",
        "ManifestType": "version",
        "ManifestVersion": WINGET_MANIFEST_VERSION,
    })
    write_yaml(folder / f"{PACKAGE_ID}.locale.en-US.yaml", "defaultLocale", {
        **common,
        "PackageLocale": "en-US",
        "Publisher": publisher(),
        "PublisherUrl": home_page(),
        "PackageName": "Quorvel",
        "PackageUrl": home_page(),
        "License": "MIT",
        "Copyright": copyright_text(),
        "ShortDescription": SHORT_DESCRIPTION,
        "Description": DESCRIPTION,
        "Moniker": "quorvel",
        "Tags": TAGS,
        "ManifestType": "defaultLocale",
        "ManifestVersion": WINGET_MANIFEST_VERSION,
    })
    write_yaml(folder / f"{PACKAGE_ID}.installer.yaml", "installer", {
        **common,
        "Installers": [
            {
                # The installer: per user, no administrator, Start menu and Apps & features.
                "Architecture": "x64",
                "InstallerType": "msi",
                "Scope": "user",
                "InstallerUrl": base + msi_name,
                "InstallerSha256": sha256(msi),
                "ProductCode": properties["ProductCode"],
                "UpgradeBehavior": "install",
                "AppsAndFeaturesEntries": [{
                    "DisplayName": properties["ProductName"],
                    "Publisher": properties["Manufacturer"],
                    "DisplayVersion": version,
                    "ProductCode": properties["ProductCode"],
                    "UpgradeCode": properties["UpgradeCode"],
                }],
                "InstallationMetadata": {
                    "DefaultInstallLocation": "%LOCALAPPDATA%\\Programs\\Quorvel",
                },
            },
            {
                # The portable zip, for `--installer-type portable`.
                "Architecture": "x64",
                "InstallerType": "zip",
                "NestedInstallerType": "portable",
                "NestedInstallerFiles": [
                    {"RelativeFilePath": "quorvel.exe", "PortableCommandAlias": "quorvel"},
                ],
                "InstallerUrl": base + zip_name,
                "InstallerSha256": sha256(archive),
            },
        ],
        "ManifestType": "installer",
        "ManifestVersion": WINGET_MANIFEST_VERSION,
    })

    scoop = release / "manifests" / "scoop"
    scoop.mkdir(parents=True, exist_ok=True)
    manifest = {
        "version": version,
        "description": SHORT_DESCRIPTION,
        "homepage": home_page(),
        "license": "MIT",
        "architecture": {
            "64bit": {"url": base + zip_name, "hash": sha256(archive).lower()},
        },
        "bin": "quorvel.exe",
        "shortcuts": [["quorvel.exe", DISPLAY_NAME]],
        # A file that does not exist yet would be persisted as a folder: start it as an empty
        # settings object, which the program reads as all defaults.
        "pre_install": (f"if (!(Test-Path \"$persist_dir\\{SETTINGS_FILE}\")) "
                        f"{{ [IO.File]::WriteAllText(\"$dir\\{SETTINGS_FILE}\", '{{}}') }}"),
        "persist": SETTINGS_FILE,
        "##": "checkver and autoupdate come with the first public release page.",
    }
    (scoop / "quorvel.json").write_text(
        json.dumps(manifest, indent=4, ensure_ascii=False) + "\n", encoding="utf-8")


def load_schema(relative):
    return json.loads((SCHEMAS / relative).read_text(encoding="utf-8"))


def check(problems, document, schema, name):
    """Adds the document's schema errors to PROBLEMS; true when there were none."""
    validator = jsonschema.Draft7Validator(schema, format_checker=jsonschema.FormatChecker())
    errors = sorted(validator.iter_errors(document), key=lambda e: [str(p) for p in e.path])
    for error in errors:
        where = "/".join(str(p) for p in error.path) or "(top)"
        problems.append(f"{name}: {where}: {error.message}")
    return not errors


def validate(release):
    """Every manifest against its schema, and every name and hash against the files beside
    them and SHA256SUMS. Returns the problems found (none when all is well)."""
    problems = []
    sums = {}
    sums_file = release / "SHA256SUMS"
    if not sums_file.is_file():
        return [f"{sums_file} is missing"]
    for line in sums_file.read_text(encoding="utf-8").splitlines():
        digest, _, name = line.partition("  ")
        if not re.fullmatch(r"[0-9a-f]{64}", digest) or not re.fullmatch(r"[\w.+-]+", name):
            problems.append(f"SHA256SUMS: {line!r} is not a hash and a file name")
            continue
        sums[name] = digest.upper()
    for name, digest in sums.items():
        if not (release / name).is_file():
            problems.append(f"SHA256SUMS names {name}, which is not there")
        elif sha256(release / name) != digest:
            problems.append(f"SHA256SUMS: {name} does not match")

    def named_file(url, where):
        name = url.rsplit("/", 1)[-1]
        if name not in sums:
            problems.append(f"{where}: {name} is not in SHA256SUMS")
            return None
        return release / name if (release / name).is_file() else None

    versions = sorted((release / "manifests" / "winget").glob("q/Quorvel/Quorvel/*"))
    if len(versions) != 1:
        problems.append(f"expected one winget manifest version folder, found {len(versions)}")
        return problems
    folder = versions[0]
    files = {
        "version": (folder / f"{PACKAGE_ID}.yaml", "manifest.version"),
        "defaultLocale": (folder / f"{PACKAGE_ID}.locale.en-US.yaml", "manifest.defaultLocale"),
        "installer": (folder / f"{PACKAGE_ID}.installer.yaml", "manifest.installer"),
    }
    documents = {}
    for kind, (path, schema_name) in files.items():
        if not path.is_file():
            problems.append(f"{path.name} is missing")
            continue
        text = path.read_text(encoding="utf-8")
        if not text.startswith(winget_header(kind)):
            problems.append(f"{path.name}: no schema header for {kind}")
        try:
            document = yaml.safe_load(text)
        except yaml.YAMLError as error:
            problems.append(f"{path.name}: not YAML: {error}")
            continue
        schema = load_schema(f"winget/{schema_name}.{WINGET_MANIFEST_VERSION}.json")
        # What follows reads the fields the schema vouches for.
        if check(problems, document, schema, path.name):
            documents[kind] = document
    if len(documents) == 3:
        for kind, document in documents.items():
            for key, want in (("PackageIdentifier", PACKAGE_ID),
                              ("PackageVersion", folder.name),
                              ("ManifestType", kind),
                              ("ManifestVersion", WINGET_MANIFEST_VERSION)):
                if document.get(key) != want:
                    problems.append(f"{files[kind][0].name}: {key} is {document.get(key)!r}, "
                                    f"not {want!r}")
        for installer in documents["installer"].get("Installers", []):
            path = named_file(installer["InstallerUrl"], "winget installer")
            if path is None:
                continue
            if installer["InstallerSha256"].upper() != sha256(path):
                problems.append(f"winget: the hash of {path.name} does not match the file")
            if installer["InstallerType"] == "msi":
                try:
                    properties = msi_properties(path)
                except (subprocess.CalledProcessError, UnicodeDecodeError):
                    problems.append(f"{path.name} is not an installer msiinfo can read")
                    continue
                if installer.get("ProductCode") != properties.get("ProductCode"):
                    problems.append(f"winget: ProductCode is not {path.name}'s")
                if properties.get("ProductVersion") != folder.name:
                    problems.append(f"{path.name} carries version {properties.get('ProductVersion')}")

    scoop_file = release / "manifests" / "scoop" / "quorvel.json"
    if not scoop_file.is_file():
        problems.append("the Scoop manifest is missing")
        return problems
    try:
        scoop = json.loads(scoop_file.read_text(encoding="utf-8"))
    except ValueError as error:
        problems.append(f"scoop/quorvel.json: not JSON: {error}")
        return problems
    if not check(problems, scoop, load_schema("scoop/schema.json"), "scoop/quorvel.json"):
        return problems
    if scoop.get("version") != folder.name:
        problems.append(f"scoop: version {scoop.get('version')!r}, winget {folder.name!r}")
    for arch in scoop.get("architecture", {}).values():
        path = named_file(arch.get("url", ""), "scoop")
        if path is not None and arch.get("hash", "").upper() != sha256(path):
            problems.append(f"scoop: the hash of {path.name} does not match the file")
        if path is not None:
            with zipfile.ZipFile(path) as archive:
                names = archive.namelist()
            for entry in ([scoop.get("bin")] + [s[0] for s in scoop.get("shortcuts", [])]):
                if entry not in names:
                    problems.append(f"scoop: {entry} is not in {path.name}")
    return problems


def main(argv):
    if len(argv) == 3 and argv[1] == "product-code":
        print(product_code(argv[2]))
    elif len(argv) >= 4 and argv[1] == "zip":
        make_zip(Path(argv[2]), argv[3:])
    elif len(argv) == 5 and argv[1] == "manifests":
        make_manifests(Path(argv[2]), argv[3], argv[4])
    elif len(argv) == 3 and argv[1] == "validate":
        problems = validate(Path(argv[2]))
        for problem in problems:
            print(f"release.py: {problem}", file=sys.stderr)
        return 1 if problems else 0
    else:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
