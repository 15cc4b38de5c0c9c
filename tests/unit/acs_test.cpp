// The management server's settings, the connection-request URL, and the backup.
#include "fake/fake.hpp"

#include <kova/management.h>
#include <kova/radio.h>

using fake::effect;
using fake::get;
using fake::platform;
using fake::Strings;

namespace {

class Acs : public fake::Test {};

enum Kind { text, secret, switch_digit, switch_as_given }; // a secret's getter tells nothing

struct Setting {
  kova_getter *get;
  kova_setter *set;
  const char *key; // of the primary instance
  int item;        // of the rule; 0: none is asked, and markup passes
  Kind kind = text;
  bool shared = false; // by both instances
} const settings[] = {
// clang-format off
#define BOTH(name) kovaGetTR069##name, kovaSetTR069##name
    {BOTH(ManagementServerURL), "TR_ACS_URL", 2},
    {BOTH(ManagementServerUsername), "TR_ACS_USER", 3},
    {BOTH(ManagementServerPassword), "TR_ACS_PASS", 4},
    {BOTH(PeriodicInformEnable), "TR_INFORM_ENABLE", 5, switch_digit},
    {BOTH(PeriodicInformInterval), "TR_INFORM_INTERVAL", 6},
    {BOTH(PeriodicInformTime), "TR_INFORM_TIME", 0},
    {BOTH(ParameterKey), "TR_PARAMKEY", 0},
    {nullptr, kovaSetTR069ConnectionRequestURL, "TR_CR_PATH", 0},
    {BOTH(ConnectionRequestUsername), "TR_CR_USER", 7},
    {BOTH(ConnectionRequestPassword), "TR_CR_PASS", 8},
    {BOTH(UDPConnectionRequestAddressNotificationLimit), "TR_UDPCR_LIMIT", 13, secret},
    {BOTH(STUNEnable), "TR_STUN_ENABLE", 14, switch_as_given},
    {BOTH(STUNServerAddress), "TR_STUN_SERVER", 15},
    {BOTH(STUNServerPort), "TR_STUN_PORT", 16},
    {BOTH(STUNUsername), "TR_STUN_USER", 17, secret},
    {BOTH(STUNPassword), "TR_STUN_PASS", 18, secret},
    {BOTH(STUNMaximumKeepAlivePeriod), "TR_STUN_MAX_KA", 19},
    {BOTH(STUNMinimumKeepAlivePeriod), "TR_STUN_MIN_KA", 20},
    {BOTH(NatDetected), "TR_NAT_DETECTED", 21, switch_as_given},
    {BOTH(X_STUNRealm), "TR_X_STUN_REALM", 22, text, true},
    {BOTH(X_FingerPrintEnable), "TR_X_FINGERPRINTENABLE", 23, switch_digit, true},
    {BOTH(CloudkeyValue), "TR_CLOUDKEY", 24},
    {BOTH(NickNameValue), "TR_NICKNAME", 25},
    {BOTH(X_Loglevel), "/cwmp/loglevel", 0, text, true},
    // clang-format on
};

TEST_F(Acs, SettingsOfBothInstances) {
  for (const uint32_t instance : {0U, 1U})
    for (const Setting &setting : settings) {
      const std::string key = (instance == 1 && !setting.shared ? "S_" : "") + std::string(setting.key);
      SCOPED_TRACE(key);
      platform = {};
      gSecondaryInstance = instance;
      const bool is_switch = setting.kind == switch_digit || setting.kind == switch_as_given;
      const char *value = is_switch ? "True" : "some text";
      const Strings stored = {"nvram 0 " + key + "=" + (setting.kind == switch_digit ? "1" : value)};
      const int if_refused = setting.item != 0 ? -1 : 0;
      EXPECT_EQ(effect(setting.set, value), stored);
      const std::string rule = "7/" + std::to_string(setting.item) + (is_switch ? " 1" : " some text");
      EXPECT_EQ(platform.rules_asked, setting.item != 0 ? Strings{rule} : Strings{});
      if (setting.get != nullptr) {
        EXPECT_EQ(get(setting.get), setting.kind == secret ? "" : platform.stored(0, key));
      }
      fake::refuse_all();
      EXPECT_EQ(effect(setting.set, value, if_refused), setting.item != 0 ? Strings{} : stored);
      platform.rule = nullptr;
      EXPECT_EQ(setting.set("a\"b"), if_refused);
      EXPECT_EQ(setting.set(nullptr), is_switch ? -1 : 0);
    }
}

TEST_F(Acs, WhatOnlyTheAgentOrTheFactoryStores) {
  for (const std::string prefix : {"", "S_"}) {
    gSecondaryInstance = prefix.empty() ? 0 : 1;
    EXPECT_EQ(effect(kovaSetTR069UDPConnectionRequestAddress, "10.0.0.1:7547"),
              Strings{"nvram 9 " + prefix + "TR_UDPCR_PATH=10.0.0.1:7547"});
    EXPECT_EQ(effect(kovaSetTR069UDPConnectionRequestAddress, "a\"b", -1), Strings{});
    for (const char *key : {"TR_CERT_PATH", "TR_CACERT_PATH", "TR_CERT_ENABLE"})
      platform.nvram[{0, prefix + key}] = prefix + key;
    EXPECT_EQ(fake::get_all({kovaGetTR069UDPConnectionRequestAddress, kovaGetTR069SSLCert,
                             kovaGetTR069SSLCaCert, kovaGetTR069SSLEnable}),
              (Strings{"10.0.0.1:7547", prefix + "TR_CERT_PATH", prefix + "TR_CACERT_PATH",
                       prefix + "TR_CERT_ENABLE"}));
  }
}

TEST_F(Acs, SwitchesTakeManyFormsAndTwoKeepThem) {
  const std::pair<std::string, std::string> cases[] = {{"TRUE", "1"},
                                                       {"xFALSE,TrUe", "1"},
                                                       {"1falsehood", "0"},
                                                       {"1and more", "1"},
                                                       {"0123", "0"},
                                                       {"1\"", "1"},
                                                       {"", ""},
                                                       {"2", ""},
                                                       {" 1", ""}}; // only the digit is judged
  for (const auto &[value, digit] : cases)
    for (const auto &[set, key] :
         {std::pair<kova_setter *, const char *>{kovaSetTR069PeriodicInformEnable, "TR_INFORM_ENABLE"},
          {kovaSetTR069X_FingerPrintEnable, "TR_X_FINGERPRINTENABLE"},
          {kovaSetTR069STUNEnable, "TR_STUN_ENABLE"},
          {kovaSetTR069NatDetected, "TR_NAT_DETECTED"}}) {
      const bool keeps = set == kovaSetTR069STUNEnable || set == kovaSetTR069NatDetected;
      const std::string stored = std::string("nvram 0 ") + key + "=" + (keeps ? value : digit);
      EXPECT_EQ(effect(set, value.c_str(), digit.empty() ? -1 : 0),
                digit.empty() ? Strings{} : Strings{stored});
    }
}

TEST_F(Acs, ThePrimarysInformSwitchDecidesAboutBothIntervals) {
  for (const uint32_t instance : {0U, 1U}) {
    gSecondaryInstance = instance;
    platform.nvram = {{{0, "TR_INFORM_ENABLE"}, "0"}, {{0, "S_TR_INFORM_ENABLE"}, "1"}};
    EXPECT_EQ(kovaSetTR069PeriodicInformInterval("300"), -1);
    platform.nvram = {{{0, "TR_INFORM_ENABLE"}, "00"}, {{0, "S_TR_INFORM_ENABLE"}, "0"}};
    EXPECT_EQ(kovaSetTR069PeriodicInformInterval("300"), 0);
  }
  EXPECT_EQ(platform.done, (Strings{"nvram 0 TR_INFORM_INTERVAL=300", "nvram 0 S_TR_INFORM_INTERVAL=300"}));
}

TEST_F(Acs, TheConnectionRequestAddressIsWhereTheServerReachesTheDevice) {
  constexpr const char *lan = "192.168.1.1", *wan = "100.64.0.9", *nowhere = "";
  struct {
    const char *url, *bound, *address;
  } const cases[] = {
      {"http://acs.example.net:7547/path", "", wan}, // by name: the default route's
      {"https://192.168.1.77/", "", lan},            // inside a local network
      {"https://192.168.2.77:443/", "", wan},        // outside of all
      {"http://user:password@192.168.1.77", "", wan},
      {"http://[2001:db8::1]:7547/", "", wan},
      {"", "", nowhere},
      {"http:///path", "", nowhere},
      {"acs.example.net", "", nowhere},
      {"", "lte1", "10.9.8.7"},
      {"http://acs.example.net", "bare", nowhere}, // bound, without an address: no other is offered
      {"http://acs.example.net", "gone", wan}};
  platform.output["route | awk '/default/{print $8}'"] = "lte0\n";
  for (const std::string prefix : {"", "S_"})
    for (const auto &[url, bound, address] : cases) {
      SCOPED_TRACE(std::string(url) + " bound to '" + bound + "'");
      platform.interfaces = {{"br0", lan, "255.255.255.0"},
                             {"lte0", wan, "255.192.0.0"},
                             {"lte1", "10.9.8.7", "255.255.255.255"}};
      if (bound == std::string("bare")) platform.interfaces.push_back({"bare", "", ""});
      gSecondaryInstance = prefix.empty() ? 0 : 1;
      setBindInterface(bound);
      platform.preset(0, prefix + "TR_ACS_URL=" + url + " " + prefix + "TR_CR_PATH=kept");
      const std::string expected =
          *address == '\0' ? "" : std::string("http://") + address + (prefix.empty() ? ":7547" : ":7550");
      EXPECT_EQ(get(kovaGetTR069ConnectionRequestURL), expected);
      EXPECT_EQ(platform.stored(0, prefix + "TR_CR_PATH"), expected.empty() ? "kept" : expected);
    }
  platform.sockets = false; // no interface is known for an address then, and the default route's is not taken
  platform.preset(0, "S_TR_ACS_URL=http://192.168.2.77");
  EXPECT_EQ(get(kovaGetTR069ConnectionRequestURL), "");
}

TEST_F(Acs, WlanCounters) {
  platform.counters = {{"wlan 2", "2048"}, {"wlan 10", "4096"}, {"wlan 3", "7"}, {"wlan 11", "8"}};
  EXPECT_EQ(
      fake::get_all({kovaGetWLANConfigurationTotalBytesSent, kovaGetWLANConfigurationTotalBytesReceived,
                     kovaGetWLANConfigurationTotalPacketsSent, kovaGetWLANConfigurationTotalPacketsReceived}),
      (Strings{"2 KB", "4 KB", "7", "8"}));
}

// ---- Backup

constexpr const char *backup_file = "/var/log/.backup_settings";

TEST_F(Acs, BackupWritesTheKeysInOrderAndRestorePutsThemBack) {
  platform.preset(0, "TR_ENABLE=1 TR_ACS_URL=http://a/?b=c TR_ACS_USER=u TR_INFORM_ENABLE=1 TR_OTHER=x "
                     "S_TR_ENABLE=0 S_TR_CLOUDKEY=key");
  platform.nvram[{0, "TR_ACS_PASS"}] = std::string(255, 'p'); // with its key too long for a line
  const fake::Store before = platform.nvram;
  EXPECT_EQ(backup_restore_settings(1), 0);
  EXPECT_EQ(
      platform.files[backup_file],
      "TR_ENABLE=1\nTR_ACS_URL=http://a/?b=c\nTR_ACS_USER=u\nTR_ACS_PASS=" + std::string(242, 'p') +
          "TR_INFORM_ENABLE=1\nTR_CLOUDKEY=\nS_TR_ENABLE=0\nS_TR_ACS_URL=\nS_TR_ACS_USER=\nS_TR_ACS_PASS=\n"
          "S_TR_INFORM_ENABLE=\nS_TR_CLOUDKEY=key\n");
  EXPECT_TRUE(platform.done.empty());
  platform.nvram.clear();
  EXPECT_EQ(backup_restore_settings(2), 0);
  EXPECT_EQ(platform.done.size(), 13U);
  EXPECT_EQ(platform.stored(0, "TR_OTHER"), "(missing)");
  for (const char *key : {"TR_ENABLE", "TR_ACS_URL", "S_TR_ENABLE", "S_TR_CLOUDKEY"})
    EXPECT_EQ(platform.stored(0, key), before.at({0, key}));
}

TEST_F(Acs, RestoreTakesAnyKeyAndSkipsWhatIsNone) {
  const std::string x(300, 'x'), line = "A=" + x.substr(0, 252); // fills what is read at once
  const std::pair<std::string, Strings> cases[] = {
      {"no separator\n\n\n=no key\n", {}},
      {"ANY KEY=a=b==\nB=\r\n", {"ANY KEY=a=b==", "B=\r"}}, // only newlines end a line
      {"A=last, without newline", {"A=last, without newline"}},
      {line + "\nB=2\n", {line, "B=2"}},
      {line + "B=2\n", {line, "B=2"}}, // the rest is a line of its own
      {"A=" + x + "\nB=2\n", {line, "B=2"}},
      {std::string("A=1\0=2\nB\0=3\nC=4\n", 16), {"A=1", "C=4"}}};
  for (const auto &[file, stored] : cases) {
    SCOPED_TRACE(file);
    platform.files[backup_file] = file;
    platform.done.clear();
    EXPECT_EQ(backup_restore_settings(2), 0);
    Strings expected;
    for (const std::string &setting : stored)
      expected.push_back("nvram 0 " + setting);
    expected.push_back(std::string("run rm -rf ") + backup_file);
    EXPECT_EQ(platform.done, expected);
  }
}

TEST_F(Acs, BackupFileThatIsMissingOrCannotBeOpened) {
  EXPECT_EQ(backup_restore_settings(2), 0);
  platform.files[backup_file] = "A=1\n";
  platform.files_open = false;
  EXPECT_EQ(backup_restore_settings(1), -1);
  EXPECT_EQ(backup_restore_settings(2), -1);
  for (const int mode : {0, 3, -1})
    EXPECT_EQ(backup_restore_settings(mode), 0);
  EXPECT_TRUE(platform.done.empty());
  EXPECT_EQ(platform.files[backup_file], "A=1\n");
}

} // namespace
