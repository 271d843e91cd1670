#!/usr/bin/env python3
"""The release as a user gets it: scripts/release.sh's files, their manifests and hashes,
the signature, and the installer under Wine (install, start, upgrade, refuse a downgrade,
uninstall leaving only the settings file).

Run by scripts/test.sh in its own Xvfb display and Wine prefix (DISPLAY and WINEPREFIX set):
  release_test.py --report REPORT.xml
Writes a JUnit report and, in the build tree, release-test/install-report.txt: what msiexec
installed and removed, and the signature checks' output."""

import argparse
import os
import re
import shutil
import subprocess
import sys
import time
import traceback
import zipfile
from pathlib import Path
from xml.etree import ElementTree

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
sys.path.insert(0, str(ROOT / "packaging"))
sys.path.insert(0, str(HERE))

import release  # noqa: E402  packaging/release.py: names, hashes, the installer's properties
from wine_prefix import Snapshot, changes  # noqa: E402

BUILD = Path(os.environ.get("QUORVEL_BUILD", ROOT / "build"))
WORK = BUILD / "release-test"
PREFIX = Path(os.environ.get("WINEPREFIX", ""))
DISPLAY_NAME = release.DISPLAY_NAME

cases = []
state = {}
report_lines = []


def case(function):
    cases.append(function)
    return function


def run(command, check=True, timeout=600, env=None, **kwargs):
    result = subprocess.run([str(c) for c in command], capture_output=True, text=True,
                            timeout=timeout, env=env, **kwargs)
    if check and result.returncode != 0:
        raise AssertionError(f"{' '.join(map(str, command))} exited {result.returncode}:\n"
                             f"{result.stdout}\n{result.stderr}")
    return result


def make_release(out, **extra):
    env = {k: v for k, v in os.environ.items() if not k.startswith("QUORVEL_SIGN_")}
    env.update(QUORVEL_RELEASE_DIR=str(out), **extra)
    return run(["bash", ROOT / "scripts" / "release.sh"], check=False, env=env)


def note(title, text):
    report_lines.extend([f"== {title}", text.rstrip(), ""])


# --- the files -------------------------------------------------------------------------------

@case
def unsigned_release_has_every_file():
    out = WORK / "unsigned"
    result = make_release(out)
    assert result.returncode == 0, result.stderr
    assert "unsigned" in result.stderr, "an unsigned release must say so"
    version = re.search(r"release (\S+) in", result.stderr).group(1)
    msi, archive = release.artefact_names(version)
    state.update(version=version, unsigned=out, msi=out / msi, zip=out / archive)
    with zipfile.ZipFile(out / archive) as z:
        assert sorted(z.namelist()) == ["LICENSE", "README.md", "quorvel.exe"], z.namelist()
    # The check the README tells users to run.
    check = run(["sha256sum", "-c", "SHA256SUMS"], cwd=out)
    assert check.stdout.split("\n")[:2] == [f"{msi}: OK", f"{archive}: OK"], check.stdout
    # The installer carries the program's own identity and asks for no administrator.
    properties = release.msi_properties(out / msi)
    assert properties["ProductName"] == DISPLAY_NAME, properties["ProductName"]
    assert properties["ProductVersion"] == version
    assert properties["ProductCode"] == release.product_code(version)
    assert properties["UpgradeCode"] == release.UPGRADE_CODE
    assert properties["Manufacturer"] == release.publisher()
    assert properties["ARPURLINFOABOUT"] == release.home_page()
    assert "ALLUSERS" not in properties, "a per-user install leaves ALLUSERS unset"
    codepage = run(["msiinfo", "export", out / msi, "_ForceCodepage"]).stdout
    assert "936\t_ForceCodepage" in codepage, codepage
    summary = run(["msiinfo", "suminfo", out / msi]).stdout
    word_count = int(re.search(r"Source: (\d+)", summary).group(1))
    assert word_count & 8, "the summary must say no elevation is needed"
    for path in sorted((out / "manifests").rglob("*")):
        if path.is_file():
            note(f"manifest {path.relative_to(out)}", path.read_text(encoding="utf-8"))


@case
def manifests_validate_and_a_wrong_one_does_not():
    out = state["unsigned"]
    assert release.validate(out) == [], release.validate(out)
    version = state["version"]
    folder = f"manifests/winget/q/Quorvel/Quorvel/{version}"
    installer = f"{folder}/Quorvel.Quorvel.installer.yaml"
    msi_hash, msi_name = release.sha256(state["msi"]), state["msi"].name
    zip_hash, zip_name = release.sha256(state["zip"]), state["zip"].name
    # Each change must be caught: hashes, the schemas, cross-file agreement, SHA256SUMS.
    tampered = [
        ("winget installer hash", installer, msi_hash, "A" * 64, "hash of " + msi_name),
        ("winget architecture", installer, "Architecture: x64", "Architecture: x65",
         "'x65' is not one of"),
        ("winget product code", installer, "ProductCode: '{", "ProductCode: '{0",
         "ProductCode is not"),
        ("winget manifest version", f"{folder}/Quorvel.Quorvel.yaml",
         "ManifestVersion: 1.12.0", "ManifestVersion: 1.9.0", "ManifestVersion is '1.9.0'"),
        ("winget locale without publisher", f"{folder}/Quorvel.Quorvel.locale.en-US.yaml",
         "Publisher: Quorvel\n", "", "'Publisher' is a required property"),
        ("scoop hash", "manifests/scoop/quorvel.json", zip_hash.lower(), "f" * 64,
         "hash of " + zip_name),
        ("scoop unknown field", "manifests/scoop/quorvel.json", '"bin"', '"binary"',
         "'binary' was unexpected"),
        ("scoop program not in the zip", "manifests/scoop/quorvel.json",
         '"bin": "quorvel.exe"', '"bin": "quorvel64.exe"', "quorvel64.exe is not in"),
        ("SHA256SUMS", "SHA256SUMS", msi_hash.lower(), "1" * 64, msi_name + " does not match"),
    ]
    for label, relative, old, new, reason in tampered:
        copy = WORK / "tampered"
        shutil.rmtree(copy, ignore_errors=True)
        shutil.copytree(out, copy)
        path = copy / relative
        text = path.read_text(encoding="utf-8")
        assert old in text, f"{label}: {old!r} is not in {relative}"
        path.write_text(text.replace(old, new, 1), encoding="utf-8")
        problems = release.validate(copy)
        assert any(reason in p for p in problems), f"{label}: {problems}"
    shutil.rmtree(WORK / "tampered")


# --- the signature ---------------------------------------------------------------------------

def throwaway_certificate():
    folder = WORK / "certificate"
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-sha256", "-days", "2",
         "-subj", "/CN=Quorvel test signing", "-addext", "extendedKeyUsage=codeSigning",
         "-keyout", folder / "key.pem", "-out", folder / "cert.pem",
         "-passout", "pass:throwaway"])
    return folder / "cert.pem", folder / "key.pem"


def verify(path, cert=None):
    command = ["osslsigncode", "verify"] + (["-CAfile", cert] if cert else []) + ["-in", path]
    return run(command, check=False)


def flip_a_covered_byte(source, target):
    """A copy of the file with one byte changed where the signature's hash reads it: in the
    middle of the program, or inside the installer's cabinet."""
    data = bytearray(source.read_bytes())
    cabinet = data.find(b"MSCF")
    at = cabinet + 200 if source.suffix == ".msi" else len(data) // 2
    assert source.suffix != ".msi" or cabinet > 0, "no cabinet in the installer"
    data[at] ^= 0x01
    target.write_bytes(bytes(data))


@case
def signed_release_verifies_and_a_changed_byte_does_not():
    cert, key = throwaway_certificate()
    out = WORK / "signed"
    result = make_release(out, QUORVEL_SIGN_CERT=str(cert), QUORVEL_SIGN_KEY=str(key),
                          QUORVEL_SIGN_PASSWORD="throwaway")
    assert result.returncode == 0, result.stderr
    assert "signed (SHA-256)" in result.stderr, result.stderr
    assert release.validate(out) == [], "the signed files' hashes must be the ones listed"
    version = state.get("version") or re.search(r"release (\S+) in", result.stderr).group(1)
    msi_name, zip_name = release.artefact_names(version)
    check = WORK / "signature"
    shutil.rmtree(check, ignore_errors=True)
    check.mkdir()
    with zipfile.ZipFile(out / zip_name) as z:
        z.extract("quorvel.exe", check / "zip")
    # The program inside the installer is the signed one too.
    run(["msiextract", "-C", check / "msi", out / msi_name])
    inside = next((check / "msi").rglob("quorvel.exe"))
    signed = [check / "zip" / "quorvel.exe", inside, out / msi_name]
    for path in signed:
        untrusted = verify(path)
        # Without a trusted root the chain fails, but the signature covers the file.
        current = re.search(r"Current message digest\s*:\s*(\w+)", untrusted.stdout)
        calculated = re.search(r"Calculated (?:message digest|DigitalSignature)\s*:\s*(\w+)",
                               untrusted.stdout)
        assert calculated and "MISMATCH" not in untrusted.stdout, untrusted.stdout
        assert current is None or current.group(1) == calculated.group(1), untrusted.stdout
        trusted = verify(path, cert)
        assert trusted.returncode == 0, trusted.stdout + trusted.stderr
        assert "Signature verification: ok" in trusted.stdout, trusted.stdout
        note(f"osslsigncode verify {path.relative_to(WORK)} (chain untrusted)",
             untrusted.stdout + untrusted.stderr)
        note(f"osslsigncode verify -CAfile cert.pem {path.relative_to(WORK)}",
             trusted.stdout + trusted.stderr)
        changed = check / ("changed-" + path.name)
        flip_a_covered_byte(path, changed)
        broken = verify(changed, cert)
        assert broken.returncode != 0, f"{path.name} with a changed byte still verifies"
        assert "MISMATCH" in broken.stdout, broken.stdout
        note(f"osslsigncode verify -CAfile cert.pem {path.name} with one byte changed",
             broken.stdout + broken.stderr)


@case
def signing_asks_for_what_it_lacks():
    cert, key = WORK / "certificate" / "cert.pem", WORK / "certificate" / "key.pem"
    out = WORK / "not-signed"
    bad = [
        ({"QUORVEL_SIGN_CERT": str(cert)}, "needs both"),
        ({"QUORVEL_SIGN_KEY": str(key)}, "needs both"),
        ({"QUORVEL_SIGN_CERT": str(WORK / "nothing.pem"), "QUORVEL_SIGN_KEY": str(key)},
         "cannot read the certificate"),
        ({"QUORVEL_SIGN_CERT": str(cert), "QUORVEL_SIGN_KEY": str(key),
          "QUORVEL_SIGN_PASSWORD": "wrong"}, "cannot sign"),
    ]
    for extra, message in bad:
        result = make_release(out, **extra)
        assert result.returncode != 0, f"{sorted(extra)}: release went on"
        assert message in result.stderr, f"{sorted(extra)}: {result.stderr}"
        assert not (out / "SHA256SUMS").exists(), f"{sorted(extra)}: a release was left"
    shutil.rmtree(out, ignore_errors=True)


# --- the installer under Wine ----------------------------------------------------------------

def settle():
    """Waits for the wine server to end, so that the registry is written to its files."""
    run(["wineserver", "-w"], timeout=120)


def snapshot():
    settle()
    return Snapshot(PREFIX)


def msiexec(*args):
    return run(["wine", "msiexec", *args, "/qn"], check=False, timeout=300)


def dos(path):
    return "Z:" + str(path)


def user_dir():
    users = [p for p in (PREFIX / "drive_c" / "users").iterdir() if p.name != "Public"]
    assert len(users) == 1, users
    return users[0]


def packed(guid):
    """A GUID as Windows Installer writes it in its registry keys."""
    hexes = guid.strip("{}").replace("-", "")
    swapped = "".join(hexes[i + 1] + hexes[i] for i in range(16, 32, 2))
    return hexes[7::-1] + hexes[11:7:-1] + hexes[15:11:-1] + swapped


def entries_of_ours(snap):
    return {key: values for key, values in snap.uninstall_entries().items()
            if str(values.get("DisplayName", "")).startswith("Quorvel")}


def installed_files():
    return user_dir() / "AppData" / "Local" / "Programs" / "Quorvel"


def shortcut():
    return (user_dir() / "AppData" / "Roaming" / "Microsoft" / "Windows" / "Start Menu" /
            "Programs" / f"{DISPLAY_NAME}.lnk")


def settings_file():
    return user_dir() / "AppData" / "Roaming" / "Quorvel" / "quorvel.json"


@case
def installer_puts_program_shortcut_and_entry_in_place():
    assert PREFIX.is_dir() and os.environ.get("DISPLAY"), "needs WINEPREFIX and DISPLAY"
    # A run that stopped half-way may have left an installation or our settings behind.
    for key in entries_of_ours(snapshot()):
        msiexec("/x", key.rsplit("\\", 1)[1])
    shutil.rmtree(settings_file().parent, ignore_errors=True)
    state["before"] = before = snapshot()

    result = msiexec("/i", dos(state["msi"]))
    assert result.returncode == 0, f"msiexec /i exited {result.returncode}: {result.stderr}"
    after = snapshot()
    state["installed"] = after
    note("msiexec /i installed (files under drive_c, registry keys and values)",
         "\n".join(line for line in changes(before, after) if not line.startswith("~")))

    for name in ("quorvel.exe", "README.md", "LICENSE"):
        assert (installed_files() / name).is_file(), f"{name} was not installed"
    assert (installed_files() / "quorvel.exe").read_bytes() == \
        zipfile.ZipFile(state["zip"]).read("quorvel.exe")
    link = shortcut().read_bytes()
    assert "Programs\\Quorvel\\quorvel.exe".encode("utf-16-le") in link or \
        b"Programs\\Quorvel\\quorvel.exe" in link, "the shortcut does not start the program"
    icon = re.search(r"C:\\[^\x00]*?quorvel\.ico", link.decode("utf-16-le", "replace"))
    assert icon, "the shortcut has no icon"

    entries = entries_of_ours(after)
    assert len(entries) == 1, entries
    (key, values), = entries.items()
    version = state["version"]
    assert key.endswith(release.product_code(version)), key
    assert values["DisplayName"] == DISPLAY_NAME, values["DisplayName"]
    assert values["DisplayVersion"] == version
    assert values["Publisher"] == release.publisher()
    assert values["URLInfoAbout"] == release.home_page()
    assert values["InstallLocation"].endswith("\\Programs\\Quorvel\\"), values["InstallLocation"]
    # Apps & features takes an installer's icon from its product registration.
    products = [v for k, v in after.registry.items()
                if k.lower().startswith("hkcu\\software\\microsoft\\installer\\products\\")
                and v.get("ProductName") == DISPLAY_NAME]
    assert len(products) == 1, products
    product_icon = products[0]["ProductIcon"]
    unix_icon = user_dir().parent.parent / product_icon[3:].replace("\\", "/")
    assert product_icon.endswith("quorvel.ico") and unix_icon.is_file(), product_icon


@case
def installed_program_starts_and_closes_with_exit_0():
    exe = "C:\\users\\%s\\AppData\\Local\\Programs\\Quorvel\\quorvel.exe" % user_dir().name
    process = subprocess.Popen(["wine", exe], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        caption = None
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and process.poll() is None:
            found = run(["xdotool", "search", "--name", "^Quorvel"], check=False).stdout.split()
            if found:
                caption = run(["xdotool", "getwindowname", found[0]], check=False).stdout.strip()
                break
            time.sleep(0.2)
        assert caption == "Quorvelv1.0(正式版)", f"no main window (caption {caption!r})"
        # Without /f, taskkill sends WM_CLOSE to the program's windows, as closing it does.
        run(["wine", "taskkill", "/im", "quorvel.exe"], timeout=60)
        assert process.wait(timeout=60) == 0, f"exit code {process.returncode}"
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


@case
def newer_installer_replaces_the_older_and_an_older_is_refused():
    old = state["version"]
    major, minor, build = (int(n) for n in old.split("."))
    newer = f"{major}.{minor}.{build + 1}" if build < 65535 else f"{major}.{minor + 1}.0"
    stage = WORK / "newer-stage"
    shutil.rmtree(stage, ignore_errors=True)
    with zipfile.ZipFile(state["zip"]) as z:
        z.extractall(stage)
    newer_msi = WORK / "newer" / release.artefact_names(newer)[0]
    run(["bash", ROOT / "packaging" / "make-msi.sh", newer, stage, newer_msi])
    state.update(newer=newer, newer_msi=newer_msi)

    result = msiexec("/i", dos(newer_msi))
    assert result.returncode == 0, f"msiexec /i (newer) exited {result.returncode}"
    snap = snapshot()
    versions = [v["DisplayVersion"] for v in entries_of_ours(snap).values()]
    assert versions == [newer], f"Apps & features shows {versions}, not [{newer!r}]"
    assert next(iter(entries_of_ours(snap))).endswith(release.product_code(newer))
    assert (installed_files() / "quorvel.exe").is_file()
    note(f"msiexec /i {newer_msi.name} over {old} changed",
         "\n".join(line for line in changes(state["installed"], snap)
                   if not line.startswith("~")))

    # Installing the older one now stops at its launch condition and changes nothing.
    result = msiexec("/i", dos(state["msi"]))
    assert result.returncode != 0, "an older installer went over a newer one"
    versions = [v["DisplayVersion"] for v in entries_of_ours(snapshot()).values()]
    assert versions == [newer], f"after the older installer: {versions}"


@case
def uninstall_leaves_nothing_but_the_settings_file():
    settings = settings_file()
    settings.parent.mkdir(parents=True, exist_ok=True)
    content = '{"history": ["#0C2238", "#FFFFFF"]}\n'
    settings.write_text(content, encoding="utf-8")
    before_removal = snapshot()

    result = msiexec("/x", dos(state["newer_msi"]))
    assert result.returncode == 0, f"msiexec /x exited {result.returncode}"
    after = snapshot()
    note("msiexec /x removed (from the installed state, the settings file written first)",
         "\n".join(line for line in changes(before_removal, after) if not line.startswith("~")))

    assert settings.read_text(encoding="utf-8") == content, "the settings file was touched"
    before = state["before"]
    settings_entries = {str(settings.relative_to(PREFIX / "drive_c")),
                        str(settings.parent.relative_to(PREFIX / "drive_c")) + "/"}
    left = sorted(after.files - before.files - settings_entries)
    # Windows Installer's own caches may stay, empty; nothing of ours may.
    for path in left:
        folder = PREFIX / "drive_c" / path
        assert path.endswith("Installer/") and not any(folder.iterdir()), f"left: {path}"
    assert not installed_files().exists() and not installed_files().parent.exists()
    assert not shortcut().exists()
    codes = [release.UPGRADE_CODE] + [release.product_code(v)
                                      for v in (state["version"], state["newer"])]
    ours = re.compile("|".join(["quorvel"] + [re.escape(c[1:-1]) for c in codes] +
                               [packed(c) for c in codes]), re.IGNORECASE)
    left_values = [v for v in after.values() - before.values() if ours.search(" ".join(v))]
    assert not left_values, f"registry values left: {left_values}"
    left_keys = [k for k in set(after.registry) - set(before.registry) if ours.search(k)]
    assert not left_keys, f"registry keys left: {left_keys}"
    assert not entries_of_ours(after)
    shutil.rmtree(settings.parent)


def write_report(path, results, elapsed):
    failures = sum(1 for r in results if r[2])
    suites = ElementTree.Element("testsuites", tests=str(len(results)), failures=str(failures),
                                 errors="0", disabled="0", time=f"{elapsed:.3f}", name="release")
    suite = ElementTree.SubElement(suites, "testsuite", name="Release",
                                   tests=str(len(results)), failures=str(failures),
                                   errors="0", disabled="0")
    for name, seconds, failure in results:
        test = ElementTree.SubElement(suite, "testcase", name=name, classname="Release",
                                      time=f"{seconds:.3f}")
        if failure:
            ElementTree.SubElement(test, "failure", message=failure.splitlines()[0][:200]) \
                .text = failure
    path.parent.mkdir(parents=True, exist_ok=True)
    # One line per element: the test command reads the counts off the <testsuites line.
    text = ElementTree.tostring(suites, encoding="unicode").replace("><", ">\n<")
    path.write_text('<?xml version="1.0" encoding="UTF-8"?>\n' + text + "\n", encoding="utf-8")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--report", type=Path, required=True)
    parser.add_argument("--filter", default="", help="run only cases whose name holds this")
    args = parser.parse_args()
    WORK.mkdir(parents=True, exist_ok=True)
    results = []
    start = time.monotonic()
    for function in cases:
        if args.filter not in function.__name__:
            continue
        begun = time.monotonic()
        failure = None
        try:
            function()
        except Exception:  # a failed case is reported and the next one runs
            failure = traceback.format_exc()
        seconds = time.monotonic() - begun
        results.append((function.__name__, seconds, failure))
        print(f"[{'FAILED' if failure else '    OK'}] {function.__name__} ({seconds:.1f} s)")
        if failure:
            print(failure)
    write_report(args.report, results, time.monotonic() - start)
    (WORK / "install-report.txt").write_text("\n".join(report_lines), encoding="utf-8")
    print(f"release: {len(results)} cases, {sum(1 for r in results if r[2])} failed; "
          f"details in {WORK / 'install-report.txt'}")
    return 1 if any(r[2] for r in results) else 0


if __name__ == "__main__":
    sys.exit(main())
