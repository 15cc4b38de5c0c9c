#!/usr/bin/env python3
"""The agent with a scripted ACS: agent_test.py KOVACTL SCHEMA [TestCase...]. Every message that it sends is judged
by the schemas."""
import base64
import gzip
import hashlib
import hmac
import http.client
import json
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import types
import unittest
import urllib.parse

from acs import Acs, array, assign, attributes, call, download, get, names, upload

KOVACTL, SCHEMA = sys.argv[1:3]
GATEWAY = "InternetGatewayDevice."
SERVER = GATEWAY + "ManagementServer."
WLAN = GATEWAY + "LANDevice.1.WLANConfiguration.1."
LAN = GATEWAY + "LANDevice.1.X_KOVA_LAN."
FILTER = GATEWAY + "X_KOVA_Firewall.MACFilter."
RULES = FILTER + "Black."
PING = GATEWAY + "IPPingDiagnostics."
CODE = GATEWAY + "DeviceInfo.ProvisioningCode"
UNSIGNED = "unsignedInt"


class Device:
    """With a management server for each ACS: the second one has the secondary management instance."""

    def __init__(self, *acs, start=True, options=()):
        self.directory = tempfile.mkdtemp(prefix="kova-agent-test-")
        self.path = os.path.join(self.directory, "device")
        self.environment = dict(os.environ, KOVA_DEVICE=self.path, KOVA_FEED="off", ASAN_OPTIONS="detect_leaks=0")
        self.options = ["--retry-wait", "1", "--timeout", "3", *options]
        self.servers = {name: (prefix, each) for name, prefix, each in zip(("cwmpd", "cwmpd-secondary"), ("", "S_"), acs)}
        self.kovactl("device", "up")
        for prefix, _ in self.servers.values():
            self.store(**{prefix + "TR_INFORM_ENABLE": "0"})
        if start:
            self.start()

    def kovactl(self, *words, status=0):
        done = subprocess.run([KOVACTL, *words], env=self.environment, capture_output=True, text=True)
        if status is not None and done.returncode != status:
            raise AssertionError(f"{words}: {done.returncode} {done.stdout} {done.stderr}")
        return done.stdout

    def store(self, section="0", **values):
        self.kovactl("nvram", "set", "-s", section, *(f"{key}={value}" for key, value in values.items()))

    def start(self, *options):
        """The agents start when they have a server, with these options."""
        for name, (prefix, acs) in self.servers.items():
            with open(f"{self.path}/run/{name}.arguments", "w") as file:
                file.write("".join(word + "\0" for word in [*self.options, *options]))
            self.store(**{prefix + "TR_ACS_URL": acs.url})

    def pid(self):
        """Of the first agent, if it runs."""
        try:
            with open(self.path + "/run/cwmpd.pid") as file, open(f"/proc/{file.read().strip()}/stat") as stat:
                return None if stat.read().rsplit(")", 1)[1].split()[0] in "ZX" else int(stat.name.split("/")[2])
        except (OSError, ValueError):
            return None

    def kill(self):
        os.kill(self.pid(), signal.SIGKILL)
        while self.pid():
            time.sleep(0.01)

    def log(self):
        with open(self.path + "/log/device.log") as file:
            return [record["what"] for record in map(json.loads, file) if record["kind"] == "cwmp"]

    def close(self):
        self.kovactl("device", "down", status=None)
        shutil.rmtree(self.directory, ignore_errors=True)


class AgentTest(unittest.TestCase):
    maxDiff = None

    def acs(self, **options):
        acs = Acs(**options)
        self.addCleanup(acs.close)
        self.addCleanup(self.judge, acs.messages)
        return acs

    def device(self, *acs, **options):
        device = Device(*acs, **options)
        self.addCleanup(device.close)
        return device

    def judge(self, messages):
        with tempfile.TemporaryDirectory() as directory:
            files = []
            for number, message in enumerate(messages):
                files.append(f"{directory}/{number}-{message.name}.xml")
                with open(files[-1], "wb") as file:
                    file.write(message.text)
            if files:
                verdict = subprocess.run(["xmllint", "--nonet", "--noout", "--schema", SCHEMA + "/message.xsd", *files],
                                         capture_output=True, text=True)
                self.assertEqual(verdict.returncode, 0, verdict.stderr)

    def request_connection(self, session, path=None, password="request secret", method="GET"):
        """The status that a connection request with Digest is answered with."""
        url = urllib.parse.urlparse(session.inform.values()[SERVER + "ConnectionRequestURL"])
        path = path or url.path
        connection = http.client.HTTPConnection("127.0.0.1", url.port, timeout=30)
        connection.request(method, path)
        answer = connection.getresponse()
        answer.read()
        self.addCleanup(connection.close)
        if answer.status != 401:
            return answer.status
        field = dict(re.findall(r'(\w+)="([^"]*)"', answer.headers["WWW-Authenticate"]))
        md5 = lambda text: hashlib.md5(text.encode()).hexdigest()
        response = md5(":".join([md5(f"acs:{field['realm']}:{password}"), field["nonce"], "00000001", "c", "auth",
                                 md5(f"{method}:{path}")]))
        connection.request(method, path, headers={"Authorization":
                           f'Digest username="acs", realm="{field["realm"]}", nonce="{field["nonce"]}", uri="{path}", '
                           f'qop=auth, nc=00000001, cnonce="c", response="{response}", opaque="{field["opaque"]}"'})
        return connection.getresponse().status


# What the ACS sends, and what it must receive: the name of the answer; a fault as (code, {parameter: code}); or values.
OK = "Response"
DIALOGUES = {
    "methods": [(call("GetRPCMethods"), "GetQueuedTransfers"), (call("GetQueuedTransfers"), OK),
                (call("Kicked"), (9000, {})), ("<x:GetRPCMethods xmlns:x='urn:other'/>", (9000, {})),
                (call("InformResponse", MaxEnvelopes=1), (9000, {}))],
    "names": [(call("GetParameterNames", ParameterPath="", NextLevel=1), GATEWAY),
              (call("GetParameterNames", ParameterPath=FILTER, NextLevel="true"), RULES),
              (call("GetParameterNames", ParameterPath=CODE, NextLevel=0), CODE),
              (call("GetParameterNames", ParameterPath=CODE, NextLevel=1), (9003, {})),
              (call("GetParameterNames", ParameterPath=GATEWAY + "Nothing.", NextLevel=0), (9005, {})),
              (call("GetParameterNames", ParameterPath=CODE, NextLevel="yes"), (9003, {})),
              (call("GetParameterNames", ParameterPath=CODE), (9003, {}))],
    "values": [(get(""), OK), (get(CODE, LAN + "DNSOption"), {CODE: "TEST.LAB"}),
               (get(SERVER, WLAN + "KeyPassphrase"), {SERVER + "Password": "", SERVER + "ConnectionRequestPassword": "",
                                                      WLAN + "KeyPassphrase": ""}),
               (get(CODE, CODE + "x"), (9005, {})), (get(GATEWAY[:-1]), (9005, {})),
               (call("GetParameterValues", array("ParameterNames", "xsd:string", ["<string/>"]).replace("[1]", "[2]")),
                (9003, {})),
               (assign({CODE: "A<&>\"\t\u00e9\u4e2d"}, "first"), OK),
               (get(CODE, SERVER + "ParameterKey"),
                {CODE: "A<&>\"\t\u00e9\u4e2d", SERVER + "ParameterKey": "first"})],
    "a group as a whole": [
        (assign({LAN + "IPAddress": "192.168.9.1"}, "wrong"), (9003, {LAN + "IPAddress": 9007})),
        (assign({LAN + "IPAddress": "192.168.7.1", LAN + "DHCPPoolStart": "192.168.7.100",
                 LAN + "DHCPPoolEnd": "192.168.7.200"}, "right"), OK),
        (get(LAN + "IPAddress", SERVER + "ParameterKey"),
         {LAN + "IPAddress": "192.168.7.1", SERVER + "ParameterKey": "right"})],
    "refused values": [
        (assign({CODE: "x", LAN + "DHCPLeaseTime": ("soon", UNSIGNED), GATEWAY + "DeviceInfo.UpTime": ("1", UNSIGNED),
                 LAN + "Nothing": "1"}),
         (9003, {LAN + "DHCPLeaseTime": 9006, GATEWAY + "DeviceInfo.UpTime": 9008, LAN + "Nothing": 9005})),
        (assign({LAN + "DHCPLeaseTime": "600", CODE: ("1", "boolean")}),
         (9003, {LAN + "DHCPLeaseTime": 9006, CODE: 9006})),
        (assign({CODE: "twice"}).replace("</ParameterValueStruct>", "</ParameterValueStruct><ParameterValueStruct><Name>"
                                         + CODE + "</Name><Value>x</Value></ParameterValueStruct>").replace("[1]", "[2]"),
         (9003, {})),
        (assign({CODE: "x"}, "k" * 33), (9003, {})), (call("SetParameterValues", ParameterKey=""), (9003, {}))],
    "a row": [(assign({FILTER + "Enable": ("1", "boolean"), FILTER + "Mode": ("0", UNSIGNED)}), OK),
              (call("AddObject", ObjectName=RULES, ParameterKey="row"), "<InstanceNumber>1<"),
              (assign({RULES + "1.Rule": "00:11:22:33:44:55"}), OK),
              (get(RULES, SERVER + "ParameterKey"),
               {RULES + "1.Rule": "00:11:22:33:44:55", SERVER + "ParameterKey": ""}),
              (call("DeleteObject", ObjectName=RULES + "1.", ParameterKey="gone"), OK), (get(RULES), {}),
              (call("DeleteObject", ObjectName=RULES + "1.", ParameterKey=""), (9005, {})),
              (call("AddObject", ObjectName=LAN, ParameterKey=""), (9005, {}))],
    "attributes": [(attributes(LAN, 1, ["Subscriber"]), OK), (attributes(LAN + "DNSOption", 0), OK),
                   (call("GetParameterAttributes", names(LAN + "DNSOption", LAN + "IPAddress", CODE)), "Subscriber"),
                   (attributes(CODE, 0), (9009, {})), (attributes(CODE, 3), (9003, {})), (attributes(LAN + "x", 1), (9005, {})),
                   (attributes(LAN, 0, []), OK)],
    "refused orders": [(call("ScheduleInform", DelaySeconds=0, CommandKey=""), (9003, {})),
                       (call("Reboot", CommandKey="k" * 33), (9003, {})),
                       (download("2 Web Content", "http://127.0.0.1/"), (9003, {})),
                       (download("1 Firmware Upgrade Image", "gopher://127.0.0.1/"), (9013, {})),
                       (upload("2 Vendor Log File", "http://me:secret@127.0.0.1/"), (9003, {})),
                       (upload("2 Vendor Log File", "127.0.0.1"), (9003, {}))],
}


class Dialogues(AgentTest):
    def check(self, answer, expected):
        if isinstance(expected, tuple):
            self.assertEqual(answer.fault(), expected, answer.text)
            return
        self.assertIsNone(answer.fault(), answer.text)
        if isinstance(expected, dict):
            self.assertEqual({name: answer.values().get(name) for name in expected}, expected)
        else:
            self.assertIn(expected, answer.name + answer.text.decode())

    def test_what_the_acs_sends_and_receives(self):
        """All in one session: nothing of a refused request reaches the next."""
        for version in ("1-2", "1-0"):
            acs = self.acs(version=version)
            acs.script = [request for dialogue in DIALOGUES.values() for request, _ in dialogue]
            self.device(acs)
            session = acs.session("1 BOOT")
            expectations = [(name, *step) for name, dialogue in DIALOGUES.items() for step in dialogue]
            self.assertEqual(len(session.answers), len(expectations))
            for answer, (name, request, expected) in zip(session.answers, expectations):
                with self.subTest(name, version=version, request=request):
                    self.assertEqual(answer.id, "7")
                    self.check(answer, expected)
                    if answer.name != "Fault":
                        self.assertEqual(answer.version, version)
            posts = [head for head in acs.heads if head.get("Content-Length") != "0"]
            self.assertTrue(all(head["SOAPAction"] == "" for head in posts))
            self.assertNotIn("SOAPAction", acs.heads[1])
            self.assertTrue(all(head.get("Cookie") == "session=1" for head in acs.heads[1:]))

    def test_inform_tells_who_the_device_is(self):
        acs = self.acs()
        device = self.device(acs)
        session = acs.session("0 BOOTSTRAP", "1 BOOT")
        inform = session.inform
        self.assertEqual(inform.texts("MaxEnvelopes") + inform.texts("RetryCount"), ["1", "0"])
        self.assertRegex(inform.texts("CurrentTime")[0], r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d$")
        serial = json.loads(device.kovactl("--json", "get", GATEWAY + "DeviceInfo.SerialNumber"))
        self.assertEqual(inform.texts("SerialNumber")[0], serial["parameters"][0]["value"])
        self.assertEqual(len(inform.values()), 8)
        types = acs.session("1 BOOT").inform.types()
        self.assertEqual(set(types.values()), {"xsd:string"})

    def test_values_are_of_their_types(self):
        """What the device answers and its type cannot hold, and what XML cannot carry."""
        acs = self.acs()
        device = self.device(acs, start=False)
        device.store(TR_PROVCODE="a\x01\x1b\u00e9", TR_INFORM_TIME="soon", TR_INFORM_INTERVAL="")
        acs.script = [get(CODE, SERVER)]
        device.start()
        answer = acs.session("1 BOOT").answers[0]
        values, types = answer.values(), answer.types()
        self.assertEqual(values[CODE], "a\ufffd\ufffd\u00e9")
        self.assertEqual(values[SERVER + "PeriodicInformTime"], "0001-01-01T00:00:00Z")
        self.assertEqual(types[SERVER + "PeriodicInformTime"], "xsd:dateTime")
        self.assertEqual((values[SERVER + "PeriodicInformInterval"], types[SERVER + "PeriodicInformInterval"]),
                         ("0", "xsd:unsignedInt"))
        self.assertEqual(types[SERVER + "STUNEnable"], "xsd:boolean")


class Events(AgentTest):
    def test_values_that_change_are_reported(self):
        acs = self.acs()
        acs.script = [attributes(LAN + "DHCPLeaseTime", 1), attributes(LAN + "DNSServer1", 2)]
        device = self.device(acs)
        acs.session("1 BOOT")
        acs.script = [assign({CODE: "BY.ACS"})]
        device.kovactl("set", LAN + "DHCPLeaseTime=700")  # passive: waits for another reason
        device.kovactl("set", CODE + "=BY.PERSON")
        session = acs.session("4 VALUE CHANGE")
        self.assertEqual(session.inform.values()[CODE], "BY.PERSON")
        self.assertEqual(session.inform.values()[LAN + "DHCPLeaseTime"], "700")
        number = len(acs.sessions)
        device.kovactl("set", LAN + "DNSServer1=192.0.2.77")
        changed = acs.session("4 VALUE CHANGE", after=number)
        self.assertEqual(changed.inform.values()[LAN + "DNSServer1"], "192.0.2.77")
        self.assertEqual(changed.inform.values()[CODE], "BY.ACS")
        self.assertEqual(len(acs.sessions), number + 1, "what the ACS has set itself is no news")

    def test_scheduled_and_periodic(self):
        acs = self.acs()
        acs.script = [call("ScheduleInform", DelaySeconds=1, CommandKey="soon"),
                      call("ScheduleInform", DelaySeconds=1, CommandKey="too")]
        self.device(acs)
        acs.session("1 BOOT")
        keys = set()
        for after in range(1, 3):
            session = acs.session("3 SCHEDULED", "M ScheduleInform", after=after)
            keys |= set(session.inform.texts("CommandKey"))
            if {"soon", "too"} <= keys:
                break
        self.assertLessEqual({"soon", "too"}, keys)
        number = len(acs.sessions)
        acs.script = [assign({SERVER + "PeriodicInformEnable": ("1", "boolean")}),
                      assign({SERVER + "PeriodicInformInterval": ("1", UNSIGNED)})]
        self.assertEqual(self.request_connection(acs.sessions[0]), 200)
        acs.session("6 CONNECTION REQUEST", after=number)
        self.assertEqual(acs.session("2 PERIODIC", after=number).events, ["2 PERIODIC"])

    def test_connection_requests(self):
        acs = self.acs()
        device = self.device(acs)
        first = acs.session("1 BOOT")
        refused = [dict(path="/"), dict(password="wrong"), dict(method="POST")]
        self.assertEqual([self.request_connection(first, **how) for how in refused], [404, 401, 405])
        # One that comes within a session is served by another one.
        within = threading.Event()

        def request_within(handler):
            self.assertEqual(self.request_connection(first), 200)
            within.set()
            handler.answer(200, acs.envelope(get(CODE)))

        acs.script = [request_within]
        self.assertEqual(self.request_connection(first), 200)
        acs.wait(lambda: len([s for s in acs.sessions if s.ended and "6 CONNECTION REQUEST" in s.events]) == 2,
                 "two sessions with connection requests")
        self.assertTrue(within.is_set())
        url = first.inform.values()[SERVER + "ConnectionRequestURL"]
        acs.script = [get(SERVER + "ConnectionRequestURL")]
        statuses = [self.request_connection(first) for _ in range(40)]
        self.assertIn(503, statuses, "throttled")
        acs.wait(lambda: not acs.script and acs.sessions[-1].ended, "the answer")
        answers = [answer for session in acs.sessions for answer in session.answers]
        self.assertEqual(answers[-1].values(), {SERVER + "ConnectionRequestURL": url})
        device.kill()
        device.start()
        number = len(acs.sessions)
        device.kovactl("set", CODE + "=AGAIN")
        self.assertEqual(acs.session("4 VALUE CHANGE", after=number).inform.values()[SERVER + "ConnectionRequestURL"], url)

    def test_diagnostics(self):
        acs = self.acs()
        requested = {PING + "DiagnosticsState": "Requested", PING + "Host": "127.0.0.1",
                     PING + "NumberOfRepetitions": ("1", UNSIGNED), PING + "Timeout": ("1000", UNSIGNED)}
        acs.script = [assign(requested)]
        device = self.device(acs)
        acs.session("1 BOOT")
        acs.script = [get(PING), assign({PING + "NumberOfRepetitions": ("100", UNSIGNED),
                                         PING + "DiagnosticsState": "Requested"}),
                      assign({PING + "NumberOfRepetitions": ("3", UNSIGNED)})]
        session = acs.session("8 DIAGNOSTICS COMPLETE")
        state = session.answers[0].values()[PING + "DiagnosticsState"]
        self.assertTrue(state == "Complete" or state.startswith("Error"), state)
        number = len(acs.sessions)
        device.kovactl("set", CODE + "=NEXT")
        self.assertEqual(acs.session("4 VALUE CHANGE", after=number).events, ["4 VALUE CHANGE"], "aborted by a set")

    def test_a_killed_agent_loses_and_repeats_nothing(self):
        """Killed while the ACS has the Inform: with the answer the events are gone, without it they come again."""
        acs = self.acs()
        def kill_before(handler):
            device.kill()
            handler.connection.close()

        device = self.device(acs, start=False)
        acs.on_inform = kill_before
        device.start()
        acs.wait(lambda: acs.sessions and acs.on_inform is None and not device.pid(), "the first kill")
        acs.sessions[0].ended = False
        device.start()
        acs.session("0 BOOTSTRAP", "1 BOOT", after=1)

        def kill_after(handler):
            device.kill()
            handler.answer(204)

        acs.script = [kill_after]
        number = len(acs.sessions)
        device.kovactl("set", CODE + "=KILL")
        acs.wait(lambda: not acs.script and not device.pid(), "the second kill")
        device.start()
        device.kovactl("set", CODE + "=AFTER")
        last = acs.session("4 VALUE CHANGE", after=number + 1)
        self.assertEqual(last.events, ["4 VALUE CHANGE"])
        self.assertEqual(last.inform.values()[CODE], "AFTER")
        self.assertEqual([s.events for s in acs.sessions].count(["0 BOOTSTRAP", "1 BOOT"]), 2)

    def test_two_servers_manage_one_device(self):
        first, second = self.acs(), self.acs()
        own = SERVER + "STUNServerAddress"
        first.script = [attributes(LAN + "DNSServer1", 2), assign({own: "192.0.2.1"}, "first"), get(SERVER)]
        second.script = [assign({own: "192.0.2.2"}, "second"), get(SERVER)]
        device = self.device(first, second)
        urls = {acs.session("0 BOOTSTRAP").inform.values()[SERVER + "ConnectionRequestURL"] for acs in (first, second)}
        self.assertEqual(len(urls), 2)
        for acs, address, key in ((first, "192.0.2.1", "first"), (second, "192.0.2.2", "second")):
            values = acs.session("0 BOOTSTRAP").answers[-1].values()
            self.assertEqual((values[own], values[SERVER + "ParameterKey"]), (address, key))
        device.kovactl("set", LAN + "DNSServer1=192.0.2.78")
        changed = first.session("4 VALUE CHANGE", after=1)
        self.assertEqual(changed.inform.values()[LAN + "DNSServer1"], "192.0.2.78")
        self.assertEqual(len(second.sessions), 1)

    def test_another_server_is_told_all_anew(self):
        first, second = self.acs(), self.acs()
        device = self.device(first)
        first.session("0 BOOTSTRAP")
        device.store(TR_ACS_URL=second.url)
        self.assertEqual(second.session("0 BOOTSTRAP").events, ["0 BOOTSTRAP"])
        device.kovactl("device", "up", "--acs", "")
        second.wait(lambda: not device.pid(), "the end of an agent without a server")
        device.kovactl("set", SERVER + "URL=" + first.url)
        self.assertEqual(first.session("0 BOOTSTRAP", after=1).events, ["0 BOOTSTRAP"])


class Orders(AgentTest):
    """What is done when the session is over, and reported after it."""

    def test_reboot_and_factory_reset(self):
        acs = self.acs()
        acs.script = [call("Reboot", CommandKey="one"), call("Reboot", CommandKey="two"),
                      attributes(LAN + "DNSServer1", 2)]
        device = self.device(acs)
        acs.session("0 BOOTSTRAP")
        rebooted = acs.session("M Reboot")
        self.assertEqual(rebooted.events, ["1 BOOT", "M Reboot", "M Reboot"])
        self.assertEqual(rebooted.inform.texts("CommandKey"), ["", "one", "two"])
        acs.wait(lambda: acs.sessions[-1].ended, "the end of the session")
        number = len(acs.sessions)
        acs.script = [assign({LAN + "DHCPLeaseTime": ("600", UNSIGNED), CODE: "SET"}), call("FactoryReset")]
        device.kovactl("set", LAN + "DNSServer1=192.0.2.79")
        acs.session("4 VALUE CHANGE", after=number)
        acs.script = [get(LAN + "DHCPLeaseTime", SERVER + "ParameterKey"),
                      call("GetParameterAttributes", names(LAN + "DNSServer1"))]
        reset = acs.session("0 BOOTSTRAP", "1 BOOT", after=number)
        self.assertEqual(reset.events, ["0 BOOTSTRAP", "1 BOOT"])
        self.assertEqual(reset.answers[0].values()[LAN + "DHCPLeaseTime"], "86400")
        self.assertEqual(reset.answers[1].texts("Notification"), ["0"])

    def test_downloads(self):
        acs = self.acs()
        acs.files = {"/image-2.bin": b"firmware", "/good": f"{CODE}=LOADED\n".encode(), "/bad": b"<html/>", "/none": b""}
        firmware, configuration = "1 Firmware Upgrade Image", "3 Vendor Configuration File"
        wanted = {"image": (download(firmware, acs.base + "/image-2.bin", "image", 8), 0),
                  "good": (download(configuration, acs.base + "/good", "good"), 0),
                  "bad": (download(configuration, acs.base + "/bad", "bad"), 9018),
                  "size": (download(firmware, acs.base + "/image-2.bin", "size", 9), 9018),
                  "empty": (download(firmware, acs.base + "/none", "empty"), 9018),
                  "missing": (download(firmware, acs.base + "/missing", "missing"), 9016),
                  "nobody": (download(firmware, "http://127.0.0.1:1/", "nobody"), 9015)}
        later = [download(firmware, acs.base + "/image-2.bin", f"later{i}", delay=3600) for i in range(4)]
        acs.script = [request for request, _ in wanted.values()] + later + [call("GetQueuedTransfers")]
        self.device(acs)
        session = acs.session("1 BOOT")
        self.assertEqual([a.name for a in session.answers[:7]], ["DownloadResponse"] * 7)
        self.assertEqual([answer.fault() for answer in session.answers[7:11]], [None] * 3 + [(9004, {})])
        self.assertEqual(len(session.answers[11].texts("State")), 10)
        reported = lambda: {report.texts("CommandKey")[0]: int(report.texts("FaultCode")[0])
                            for session in acs.sessions for report in session.reports}
        acs.wait(lambda: len(reported()) == len(wanted), "all transfers")
        self.assertEqual(reported(), {key: code for key, (_, code) in wanted.items()})
        installed = next(s for s in acs.sessions if "image" in [r.texts("CommandKey")[0] for r in s.reports])
        self.assertLessEqual({"1 BOOT", "7 TRANSFER COMPLETE", "M Download"}, set(installed.events))
        self.assertNotIn("M Reboot", installed.events)
        acs.wait(lambda: installed.ended, "the end of the session")
        acs.script = [get(CODE, GATEWAY + "DeviceInfo.AdditionalSoftwareVersion")]
        self.assertEqual(self.request_connection(installed), 200)
        acs.wait(lambda: not acs.script and acs.sessions[-1].ended, "the answer")
        answer = [answer for session in acs.sessions for answer in session.answers][-1]
        self.assertEqual(set(answer.values().values()), {"LOADED", "image-2.bin"})

    def test_uploads(self):
        """What is fetched can be put back."""
        acs = self.acs()
        device = self.device(acs, start=False)
        device.store(TR_PROVCODE="KEPT")
        acs.script = [upload("1 Vendor Configuration File", acs.base + "/config"),
                      upload("2 Vendor Log File", acs.base + "/log", "log"), call("GetQueuedTransfers")]
        device.start()
        acs.session("1 BOOT")
        acs.wait(lambda: sum(len(s.reports) for s in acs.sessions) == 2, "both transfers")
        self.assertEqual({r.texts("FaultCode")[0] for s in acs.sessions for r in s.reports}, {"0"})
        self.assertIn(b'"booted"', acs.uploads["/log"])
        self.assertIn(f"{CODE}=KEPT\n".encode(), acs.uploads["/config"])
        self.assertNotIn(b"secret", acs.uploads["/config"])


class Stun(AgentTest):
    def test_a_binding_and_what_comes_back_over_it(self):
        server = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.addCleanup(server.close)
        server.bind(("127.0.0.1", 0))
        server.settimeout(60)
        acs = self.acs()
        device = self.device(acs, start=False)
        device.store(TR_STUN_ENABLE="1", TR_STUN_SERVER="127.0.0.1", TR_STUN_PORT=str(server.getsockname()[1]),
                     TR_STUN_MIN_KA="1", TR_STUN_USER="stun", TR_STUN_PASS="stun secret", TR_UDPCR_LIMIT="0")
        device.start()
        acs.session("1 BOOT")
        message, client = server.recvfrom(2048)
        self.assertEqual(message[:2], b"\x00\x01")
        self.assertIn(b"dslforum.org/TR-111 ", message)
        server.sendto(b"\x01\x11\x00\x08" + message[4:20] + b"\x00\x09\x00\x04\x00\x00\x04\x01", client)
        while b"stun" not in message:  # sent again before the answer came
            message, client = server.recvfrom(2048)
        covered = message[:-24]
        digest = hmac.digest(b"stun secret", covered + bytes(-len(covered) % 64), "sha1")
        self.assertEqual(message[-24:], b"\x00\x08\x00\x14" + digest)
        server.sendto(b"\x01\x01\x00\x0c" + message[4:20] + b"\x00\x01\x00\x08\x00\x01"
                      + struct.pack("!H", 4711) + socket.inet_aton("192.0.2.99"), client)
        changed = acs.session("4 VALUE CHANGE")
        self.assertEqual(changed.inform.values()[SERVER + "UDPConnectionRequestAddress"], "192.0.2.99:4711")
        acs.script = [get(SERVER + "NATDetected")]

        def ask(stamp, identity, password=b"request secret"):
            text = f"{stamp}{identity}acsnonce"
            query = dict(ts=stamp, id=identity, un="acs", cn="nonce", sig=hmac.new(password, text.encode(), "sha1").hexdigest())
            server.sendto(f"GET http://192.0.2.99:4711?{urllib.parse.urlencode(query)} HTTP/1.1\r\n\r\n".encode(), client)

        for stamp, identity, password in ((100, "a", b"wrong"), (100, "a", b"request secret"), (100, "a", b"request secret"),
                                          (99, "b", b"request secret"), (101, "c", b"request secret")):
            ask(stamp, identity, password)
        self.assertIn(acs.session("6 CONNECTION REQUEST").answers[0].values()[SERVER + "NATDetected"], ("1", "true"))
        acs.wait(lambda: device.log().count("UDP connection request") == 2, "two of five requests")


# How an ACS may answer an Inform; the session fails, and the next one is whole. The last column is what the log says.
def raw(body, status=200, **headers):
    return lambda handler: handler.answer(status, body if isinstance(body, bytes) else body.encode(), **headers)


def cut_body(handler):
    handler.send_response(200)
    handler.send_header("Content-Length", "1000")
    handler.end_headers()
    handler.wfile.write(b"<e:Envelope")
    handler.wfile.flush()
    handler.connection.shutdown(socket.SHUT_RDWR)


def endless_body(handler):
    handler.send_response(200)
    handler.send_header("Transfer-Encoding", "chunked")
    handler.end_headers()
    try:
        while True:
            handler.wfile.write(b"10000\r\n" + b"x" * 0x10000 + b"\r\n")
    except OSError:
        handler.close_connection = True


def silence(handler):
    time.sleep(5)
    handler.close_connection = True


ENVELOPE = ('<e:Envelope xmlns:e="http://schemas.xmlsoap.org/soap/envelope/" xmlns:cwmp="urn:dslforum-org:cwmp-1-2">'
            "<e:Body>%s</e:Body></e:Envelope>")
BOMB = gzip.compress(b" " * (64 << 20))
BAD_DAYS = {
    "a page of HTML": (raw("<html><body>Welcome</body></html>"), "no SOAP"),
    "no XML": (raw("404"), "no XML"),
    "nothing": (raw("", 204), "no XML"),
    "another namespace": (raw(ENVELOPE.replace("schemas.xmlsoap.org/soap", "www.w3.org/2003/05/soap") % ""), "no SOAP"),
    "entities": (raw('<!DOCTYPE e [<!ENTITY a "b">]>' + ENVELOPE % "&a;"), "document type"),
    "no body": (raw(ENVELOPE.replace("Body", "Bodice") % ""), "no body"),
    "an empty body": (raw(ENVELOPE % ""), "answers Inform with"),
    "a request where an answer belongs": (raw(ENVELOPE % "<cwmp:GetRPCMethods/>"), "GetRPCMethods"),
    "a fault": (raw(ENVELOPE % "<e:Fault><detail><cwmp:Fault><FaultCode>8003</FaultCode></cwmp:Fault></detail></e:Fault>"),
                "8003"),
    "two elements": (raw(ENVELOPE % ("<cwmp:InformResponse/>" * 2)), "more than one"),
    "a cut body": (cut_body, ""),
    "an endless body": (endless_body, "too long"),
    "a compressed bomb": (raw(BOMB, Content_Encoding="gzip"), "too long"),
    "no answer": (silence, "imeout"),
    "busy": (raw("", 503, Retry_After="1"), "503"),
    "a loop": (lambda handler: handler.answer(302, Location=handler.path), "edirect"),
    "deep nesting": (raw(ENVELOPE % ("<a>" * 200000)), "no XML"),
}


class BadDays(AgentTest):
    def test_an_inform_that_is_badly_answered(self):
        acs = self.acs()
        device = self.device(acs, start=False, options=("--retry-wait", "0"))
        followed = 6  # a redirect, and those that it leads to
        days = [answer for name, (answer, _) in BAD_DAYS.items() for _ in range(followed if name == "a loop" else 1)]

        def next_day(handler):
            answer = days.pop(0)
            acs.on_inform = next_day if days else None
            answer(handler)

        acs.on_inform = next_day
        device.start()
        acs.script = [get(CODE)]
        session = acs.session("0 BOOTSTRAP", "1 BOOT")
        self.assertEqual(session.answers[0].values(), {CODE: "TEST.LAB"})
        retries = [int(s.inform.texts("RetryCount")[0]) for s in acs.sessions]
        self.assertEqual(retries[-1], len(BAD_DAYS))
        failures = [what for what in device.log() if what.startswith("session: failed")]
        self.assertEqual(len(failures), len(BAD_DAYS))
        for failure, (name, (_, words)) in zip(failures, BAD_DAYS.items()):
            self.assertIn(words, failure, name)

    def test_a_request_that_is_broken(self):
        """Each is answered with its fault, or ends the session; the next session is whole."""
        acs = self.acs()
        device = self.device(acs, options=("--retry-wait", "0", "--timeout", "60"))
        first = acs.session("1 BOOT")
        many = array("ParameterNames", "xsd:string", ["<string>x</string>"] * 1000)
        answered = [("<cwmp:Reboot/>", 9003), (call("GetParameterValues", many), 9005),
                    (call("GetRPCMethods") + call("GetRPCMethods"), 9003), ("<cwmp:Ä/>", 9000)]
        two_ids = '<cwmp:ID e:mustUnderstand="1">8</cwmp:ID>'
        strange = '<o:Option xmlns:o="urn:o" e:mustUnderstand="1"/>'
        acs.script = [request for request, _ in answered] + [
            lambda handler, header=header: handler.answer(200, acs.envelope(call("GetRPCMethods"), header=header))
            for header in (two_ids, strange)]
        self.assertEqual(self.request_connection(first), 200)
        session = acs.session("6 CONNECTION REQUEST")
        self.assertEqual([answer.fault()[0] for answer in session.answers], [code for _, code in answered] + [9003, 9003])
        number = len(acs.sessions)
        acs.script = [raw("<e:Envelope"), get(CODE)]
        self.assertEqual(self.request_connection(first), 200)
        acs.wait(lambda: any("no XML" in what for what in device.log()), "the end of a broken session")
        acs.sessions[-1].ended = True
        self.assertEqual(self.request_connection(first), 200)
        self.assertEqual(acs.session("6 CONNECTION REQUEST", after=number + 1).answers[0].name, "GetParameterValuesResponse")

    def test_an_acs_that_is_not_there(self):
        acs = self.acs()
        port = socket.socket()
        self.addCleanup(port.close)
        port.bind(("127.0.0.1", 0))
        nobody = types.SimpleNamespace(url=f"http://127.0.0.1:{port.getsockname()[1]}/")
        device = self.device(nobody)
        acs.wait(lambda: any(what.startswith("session: failed") for what in device.log()), "a failure", 60)
        device.store(TR_ACS_URL=acs.url)
        acs.session("0 BOOTSTRAP", "1 BOOT")


class Connections(AgentTest):
    def test_who_logs_in(self):
        for scheme in ("Basic", "Digest"):
            acs = self.acs(user="device", password="acs secret", scheme=scheme)
            device = self.device(acs, start=False)
            device.store(TR_ACS_USER="device")
            trace = device.directory + "/trace"
            acs.script = [assign({SERVER + "ConnectionRequestPassword": "new secret"}), get(SERVER)]
            device.start("--trace", trace)
            self.assertEqual(acs.session("1 BOOT").answers[0].fault(), None)
            device.store(TR_ACS_PASS="wrong secret")
            device.kovactl("set", CODE + "=WRONG")
            acs.wait(lambda: any("refuses the device's user" in what for what in device.log()), "a refusal")
            device.store(TR_ACS_PASS="acs secret")
            acs.session("4 VALUE CHANGE")
            with open(trace) as file:
                told = file.read() + "".join(device.log())
            self.assertIn("ConnectionRequestPassword", told)
            self.assertNotIn("secret", told)

    def test_where_it_is_sent(self):
        """Redirected with the session, held back with its own requests, compressed and in chunks."""
        acs = self.acs()
        device = self.device(acs, start=False)
        acs.hold = True
        acs.files["/image"] = b"firmware"

        def elsewhere(handler):
            handler.answer(307, Location=acs.base + "/elsewhere")

        def compressed(handler):
            body = gzip.compress(acs.envelope(get(CODE)))
            handler.send_response(200)
            for header, value in (("Content-Encoding", "gzip"), ("Transfer-Encoding", "chunked")):
                handler.send_header(header, value)
            handler.end_headers()
            handler.wfile.write(b"".join(b"%x\r\n%s\r\n" % (1, body[i:i + 1]) for i in range(len(body))) + b"0\r\n\r\n")

        acs.on_inform = elsewhere
        acs.script = [compressed]
        device.start()
        session = acs.session("1 BOOT")
        self.assertEqual(session.answers[0].values(), {CODE: "TEST.LAB"})

    def test_whom_it_trusts(self):
        directory = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, directory)
        pem = directory + "/acs.pem"
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=acs",
                        "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", pem, "-out", directory + "/cert"],
                       check=True, capture_output=True)
        with open(pem, "a") as file, open(directory + "/cert") as certificate:
            file.write(certificate.read())
        acs = self.acs(certificate=pem)
        device = self.device(acs)
        acs.wait(lambda: any("certificate" in what or "SSL" in what for what in device.log()), "a refusal", 60)
        self.assertEqual(acs.sessions, [])
        device.kill()
        device.start("--ca", pem)
        acs.session("0 BOOTSTRAP", "1 BOOT")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]])
