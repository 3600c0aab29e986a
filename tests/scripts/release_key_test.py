#!/usr/bin/env python3
"""The guards against shipping the fixtures' test release key: the release script signs with it only
when told the release is a fixture, and a release configure refuses a configuration that trusts it."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
RELEASE_SCRIPT = os.path.join(ROOT, "scripts", "make-update-release.py")
CHECK = os.path.join(ROOT, "cmake", "ReleaseKeyCheck.cmake")
FIXTURES = os.path.join(ROOT, "sandbox", "fixtures", "update")


class ReleaseKeyTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        with open(os.path.join(FIXTURES, "test-release-key.pub")) as f:
            self.fixture_key = f.read().strip()

    def release(self, key, *extra):
        tree = os.path.join(self.folder, "tree")
        os.makedirs(tree, exist_ok=True)
        with open(os.path.join(tree, "file.txt"), "w") as f:
            f.write("x\n")
        out = os.path.join(self.folder, "out")
        return subprocess.run([sys.executable, RELEASE_SCRIPT, "--key", key, "--version", "1.0.0", "--out", out,
                               "--full", "0", tree, *extra], capture_output=True, text=True)

    def test_the_script_signs_with_the_test_key_only_for_a_fixture(self):
        refused = self.release(os.path.join(FIXTURES, "test-release-key.pem"))
        self.assertNotEqual(refused.returncode, 0)
        self.assertIn("test key", refused.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.folder, "out", "version.json.sig")))
        signed = self.release(os.path.join(FIXTURES, "test-release-key.pem"), "--fixture")
        self.assertEqual(signed.returncode, 0, signed.stderr)
        own = os.path.join(self.folder, "own.pem")
        subprocess.run(["openssl", "genpkey", "-algorithm", "ed25519", "-out", own], check=True, capture_output=True)
        self.assertEqual(self.release(own).returncode, 0)

    def configure(self, release_key, build_type):
        tree = os.path.join(self.folder, "source")
        os.makedirs(os.path.join(tree, "sandbox", "fixtures", "update"), exist_ok=True)
        os.makedirs(os.path.join(tree, "content", "resources", "Config"), exist_ok=True)
        shutil.copy(os.path.join(FIXTURES, "test-release-key.pub"), os.path.join(tree, "sandbox", "fixtures", "update"))
        with open(os.path.join(tree, "content", "resources", "Config", "ApiConfig.json"), "w") as f:
            json.dump({"type": "ApiConfig", "fields": {"baseUrl": "", "releaseKey": release_key}}, f)
        return subprocess.run(["cmake", "-DCMAKE_BUILD_TYPE=" + build_type, "-P", CHECK], cwd=tree,
                              capture_output=True, text=True).returncode

    def test_a_release_configure_refuses_the_test_key(self):
        self.assertNotEqual(self.configure(self.fixture_key, "Release"), 0)
        self.assertNotEqual(self.configure(self.fixture_key.upper(), "RelWithDebInfo"), 0)
        self.assertEqual(self.configure(self.fixture_key, "Debug"), 0)
        self.assertEqual(self.configure("ab" * 32, "Release"), 0)
        self.assertEqual(self.configure("", "Release"), 0)

    def test_the_shipped_configuration_trusts_no_key(self):
        with open(os.path.join(ROOT, "content", "resources", "Config", "ApiConfig.json")) as f:
            self.assertEqual(json.load(f)["fields"]["releaseKey"], "")


if __name__ == "__main__":
    unittest.main()
