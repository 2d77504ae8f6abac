#!/usr/bin/env python3
"""Checks the winget manifests of a release as winget's community repository would take them:
the three files where its layout puts them, each with the fields winget requires in the forms
it documents, agreeing with each other, and naming the release's very downloads by their
SHA-256 and by addresses under the maker's web address.

Usage: check_winget_manifests.py MANIFESTS_DIR DOWNLOADS_DIR WEB_ADDRESS VERSION
  MANIFESTS_DIR  the folder that holds manifests/
"""
import hashlib
import re
import sys
import uuid
from pathlib import Path

import yaml

# Tessarin's upgrade code: the MSI's product code of a version is a name-based UUID under it.
UPGRADE_CODE = uuid.UUID("D1E36DD2-26B0-49A8-8E5D-77AD1AF36370")
MANIFEST_VERSION = "1.12.0"

# The forms winget's manifest documentation gives for the fields used here.
IDENTIFIER = re.compile(r'^[^.\s\\/:*?"<>|\x01-\x1f]{1,32}(\.[^.\s\\/:*?"<>|\x01-\x1f]{1,32}){1,7}$')
VERSION = re.compile(r'^[^\\/:*?"<>|\x01-\x1f]{1,128}$')
LOCALE = re.compile(r"^([a-zA-Z]{2,3}|[iI]-[a-zA-Z]+|[xX]-[a-zA-Z]{1,8})(-[a-zA-Z]{1,8})*$")
SHA256 = re.compile(r"^[A-Fa-f0-9]{64}$")
LENGTHS = {"Publisher": (2, 256), "PackageName": (2, 256), "License": (3, 512),
           "ShortDescription": (3, 256), "Moniker": (1, 40)}
INSTALLER_TYPES = {"msix", "msi", "appx", "exe", "zip", "inno", "nullsoft", "wix", "burn",
                   "pwa", "portable"}
REQUIRED = {
    "version": ["PackageIdentifier", "PackageVersion", "DefaultLocale", "ManifestType",
                "ManifestVersion"],
    "defaultLocale": ["PackageIdentifier", "PackageVersion", "PackageLocale", "Publisher",
                      "PackageName", "License", "ShortDescription", "ManifestType",
                      "ManifestVersion"],
    "installer": ["PackageIdentifier", "PackageVersion", "Installers", "ManifestType",
                  "ManifestVersion"],
}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def load(path):
    # Every scalar stays a string only when it is one in the file: a version 1.2 left unquoted
    # would come back as a number, which winget's service refuses.
    with open(path, encoding="utf-8") as stream:
        return yaml.safe_load(stream)


def check_common(name, manifest, kind):
    for field in REQUIRED[kind]:
        check(field in manifest, f"{name}: no {field}")
    for field, value in manifest.items():
        if field != "Installers" and field != "Tags":
            check(isinstance(value, str), f"{name}: {field} is {value!r}, not a string")
    check(manifest.get("ManifestType") == kind, f"{name}: ManifestType is not {kind}")
    check(manifest.get("ManifestVersion") == MANIFEST_VERSION,
          f"{name}: ManifestVersion is not {MANIFEST_VERSION}")
    check(IDENTIFIER.match(str(manifest.get("PackageIdentifier", ""))),
          f"{name}: PackageIdentifier {manifest.get('PackageIdentifier')!r} is not Publisher.Package")
    check(VERSION.match(str(manifest.get("PackageVersion", ""))),
          f"{name}: PackageVersion {manifest.get('PackageVersion')!r} is not a version")


def check_locale(name, manifest):
    check(LOCALE.match(str(manifest.get("PackageLocale", ""))), f"{name}: PackageLocale is not a locale")
    for field, (low, high) in LENGTHS.items():
        if field in manifest:
            check(low <= len(manifest[field]) <= high,
                  f"{name}: {field} is not {low} to {high} characters long")
    for field in ("PublisherUrl", "PackageUrl"):
        check(str(manifest.get(field, "")).startswith("https://"), f"{name}: {field} is not https")


def check_installer(name, installer, downloads, web_address, version):
    where = f"{name}: installer {installer.get('InstallerType')} {installer.get('Scope')}"
    for field in ("Architecture", "InstallerUrl", "InstallerSha256"):
        check(field in installer, f"{where}: no {field}")
    check(installer.get("Architecture") == "x64", f"{where}: Architecture is not x64")
    check(installer.get("InstallerType") in INSTALLER_TYPES, f"{where}: unknown InstallerType")
    url = str(installer.get("InstallerUrl", ""))
    prefix = web_address.rstrip("/") + f"/download/{version}/"
    if check(url.startswith(prefix), f"{where}: InstallerUrl {url} is not under {prefix}"):
        download = downloads / url[len(prefix):]
        if check(download.is_file(), f"{where}: {url} names no download of the release"):
            digest = hashlib.sha256(download.read_bytes()).hexdigest()
            check(str(installer.get("InstallerSha256", "")).lower() == digest,
                  f"{where}: InstallerSha256 is not the SHA-256 of {download.name}")
    check(SHA256.match(str(installer.get("InstallerSha256", ""))), f"{where}: not 64 hex digits")


def main():
    root, downloads, web_address, version = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3], sys.argv[4]
    folders = sorted(path.parent for path in root.glob("manifests/*/*/*/*/*.yaml"))
    if not check(len(set(folders)) == 1, f"not one version folder under {root}/manifests: {set(folders)}"):
        return
    folder = folders[0]
    letter, publisher, package, folder_version = folder.parts[-4:]
    identifier = f"{publisher}.{package}"
    check(letter == publisher[0].lower(), f"{folder}: the letter is not the publisher's first")
    check(folder_version == version, f"{folder}: not the folder of version {version}")
    names = {
        "version": f"{identifier}.yaml",
        "installer": f"{identifier}.installer.yaml",
    }
    version_manifest = load(folder / names["version"])
    locale = version_manifest.get("DefaultLocale", "")
    names["defaultLocale"] = f"{identifier}.locale.{locale}.yaml"
    check(sorted(path.name for path in folder.iterdir()) == sorted(names.values()),
          f"{folder} holds {sorted(path.name for path in folder.iterdir())}, not {sorted(names.values())}")
    manifests = {kind: load(folder / name) for kind, name in names.items()}
    for kind, manifest in manifests.items():
        check_common(names[kind], manifest, kind)
        check(manifest.get("PackageIdentifier") == identifier,
              f"{names[kind]}: PackageIdentifier is not {identifier}, as the folder says")
        check(manifest.get("PackageVersion") == version, f"{names[kind]}: PackageVersion is not {version}")
    check(manifests["defaultLocale"].get("PackageLocale") == locale,
          "the default-locale manifest is not of the DefaultLocale")
    check_locale(names["defaultLocale"], manifests["defaultLocale"])

    installers = manifests["installer"].get("Installers", [])
    for installer in installers:
        check_installer(names["installer"], installer, downloads, web_address, version)
    kinds = sorted((i.get("InstallerType"), i.get("Scope"), (i.get("InstallerSwitches") or {}).get("Custom"))
                   for i in installers)
    check(kinds == [("msi", "machine", None), ("nullsoft", "machine", "/AllUsers"),
                    ("nullsoft", "user", "/CurrentUser")],
          f"the installers are {kinds}, not the MSI for all users and the setup program for each scope")
    product_code = "{%s}" % str(uuid.uuid5(UPGRADE_CODE, version)).upper()
    for installer in installers:
        want = product_code if installer.get("InstallerType") == "msi" else "Tessarin"
        check(installer.get("ProductCode") == want,
              f"{installer.get('InstallerType')} {installer.get('Scope')}: ProductCode is "
              f"{installer.get('ProductCode')!r}, not the uninstall entry's {want}")
        if installer.get("InstallerType") == "msi":
            check('INSTALLDIR="<INSTALLPATH>"' == (installer.get("InstallerSwitches") or {}).get("InstallLocation"),
                  "the MSI's InstallLocation switch does not set INSTALLDIR")


if __name__ == "__main__":
    main()
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    if failures:
        sys.exit(1)
    print("the winget manifests are complete, agree and name the downloads")
