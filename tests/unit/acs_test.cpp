// The connection request's URL, and the backup.
#include "fake/fake.hpp"

#include <kova/management.h>

using fake::get;
using fake::platform;
using fake::Strings;

namespace {

class Acs : public fake::Test {};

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
