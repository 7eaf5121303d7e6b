#!/usr/bin/env python3
"""Runs clang-tidy over the sources of a build, skipping the ones that an
earlier run found clean with the same checks, the same clang-tidy and the
same preprocessed text (the file and every header it includes).

  tidy-cached.py BUILD FILE-REGEX JOBS [-checks=...]

Prints what clang-tidy prints and exits non-zero when any run did. The cache
is a folder of empty files named by key, in $KURVATO_TIDY_CACHE or
~/.cache/kurvato/tidy; KURVATO_TIDY_CACHE=off runs every file. The
checkout's own path is taken out of the key, so a clone in another folder
reuses what this one found, as ccache does for the compiler.
"""
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor


def preprocess_arguments(command):
    """The compile command turned into one that writes the preprocessed text
    to standard output, without line markers (they name absolute paths)."""
    arguments = shlex.split(command)
    result = []
    skip = False
    for argument in arguments:
        if skip:
            skip = False
            continue
        if argument == "-o":
            skip = True
            continue
        if argument == "-c":
            continue
        result.append(argument)
    return result + ["-E", "-P", "-o", "-"]


def main():
    build, pattern, jobs = sys.argv[1], sys.argv[2], int(sys.argv[3])
    checks = sys.argv[4:]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    cache = os.environ.get("KURVATO_TIDY_CACHE") or os.path.join(
        os.path.expanduser("~"), ".cache", "kurvato", "tidy")
    use_cache = cache != "off"
    if use_cache:
        os.makedirs(cache, exist_ok=True)

    with open(os.path.join(build, "compile_commands.json")) as commands_file:
        entries = [e for e in json.load(commands_file) if re.search(pattern, e["file"])]

    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, check=True).stdout
    with open(os.path.join(root, ".clang-tidy"), "rb") as config_file:
        config = config_file.read()
    common = hashlib.sha256(version + config + " ".join(checks).encode()).digest()
    root_bytes = root.encode()

    def key_of(entry):
        text = subprocess.run(preprocess_arguments(entry["command"]), cwd=entry["directory"],
                              capture_output=True).stdout
        digest = hashlib.sha256(common)
        digest.update(entry["file"].replace(root, "@").encode())
        digest.update(entry["command"].replace(root, "@").encode())
        digest.update(text.replace(root_bytes, b"@"))
        return digest.hexdigest()

    def check(entry):
        key = key_of(entry) if use_cache else None
        if key and os.path.exists(os.path.join(cache, key)):
            return 0, "", True
        run = subprocess.run(["clang-tidy", "--quiet", "-p", build] + checks + [entry["file"]],
                             capture_output=True, text=True)
        output = run.stdout + run.stderr
        findings = re.search(r": (warning|error): ", output)
        if key and run.returncode == 0 and not findings:
            open(os.path.join(cache, key), "w").close()
        return run.returncode, output, False

    status = 0
    reused = 0
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for returncode, output, known in pool.map(check, entries):
            reused += known
            sys.stdout.write(output)
            status = status or returncode
    print(f"clang-tidy: {len(entries)} files, {reused} of them found clean before with the same text")
    return status


if __name__ == "__main__":
    sys.exit(main())
