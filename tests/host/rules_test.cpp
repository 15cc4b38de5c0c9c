#include "expect_rule.hpp"
#include "host_test.hpp"

#include <string>

namespace {

constexpr int wifi = 1, lan = 3, time_settings = 4, management = 7, operation_mode = 9, dmz = 11, snmp = 24,
              data_link = 30, sip_alg = 31, web_service = 41;

TEST(Rules, LanAddressesAndPool) {
  for (const int item : {9, 11, 12}) {
    expect(0, lan, item, {"192.168.1.1", "10.0.0.254", "172.16.0.1", "172.31.9.9"});
    expect(-1, lan, item, {""});
    expect(-2, lan, item, {"192.168.1.256", "999.0.0.1"});
    expect(-3, lan, item,
           {"192.168.1", "192.168.1.1.1", "192.168.1.1 ", " 192.168.1.1", "192.168.+1.1", "192.168..1",
            "192.168.01.1", "router", "1.2.3.4/8"});
    expect(-4, lan, item, {"8.8.8.8", "172.32.0.1", "172.15.0.1", "192.169.0.1", "11.0.0.1"});
    expect(-5, lan, item, {"192.168.1.0", "10.1.1.255"});
    EXPECT_EQ(-1, tarn_check_param(lan, nullptr, item));
  }
}

TEST(Rules, NetmaskAndDns) {
  judge(lan, 10, {"255.255.255.0", "128.0.0.0", "255.255.255.254", "255.255.240.0"}, {"255.255.256.0"});
  expect(-3, lan, 10, {"255.255.255", "/24"});
  expect(-4, lan, 10, {"0.0.0.0", "255.255.255.255", "255.0.255.0", "0.0.0.255"});
  expect(0, lan, 27, {"0", "1"});
  expect(-1, lan, 27, {"", "2"});
  judge(lan, 28, {"8.8.8.8", "192.168.1.0"}, {"8.8.8.256"});
  expect(-3, lan, 28, {"dns"});
  expect(-5, lan, 28, {"0.1.2.3", "127.0.0.1", "224.0.0.1", "255.255.255.255"});
}

TEST(Rules, DhcpModeAndLeaseTime) {
  expect(0, lan, 8, {"0", "1", "2"});
  expect(-1, lan, 8, {"3", "", "01", "0 1", " "});
  expect(0, lan, 21, {"300", "172800"});
  expect(-1, lan, 21, {"299", "172801", "3600s", "+3600", "99999999999999999999"});
  expect(-2, lan, 21, {""});
}

TEST(Rules, Wifi) {
  const std::string key(64, 'a');
  expect(0, wifi, 2, {"BONLY", "BGN"});
  expect(-1, wifi, 2, {"", "bgn", "B", "BG GN"});
  expect(0, wifi, 3, {"0", "13"});
  expect(-1, wifi, 3, {"", "14"});
  expect(0, wifi, 4, {"my net", key.substr(32)});
  expect(-1, wifi, 4, {"", key.substr(31), "a\nb", "caf\xe9"});
  expect(0, wifi, 7, {"12345678", key.substr(1), key});
  expect(-1, wifi, 7, {"1234567", key + "a", std::string(64, 'x'), "1234567\t"});
  expect(0, wifi, 17, {"0", "12"});
  expect(-1, wifi, 17, {"13", "1.5", ""});
  for (const int item : {1, 19, 24, 25}) {
    expect(0, wifi, item, {"0", "1"});
    expect(-1, wifi, item, {"2", "on", ""});
  }
}

TEST(Rules, OperationModeAndMtu) {
  const std::string label(63, 'a');
  expect(0, operation_mode, 0, {"0", "3"});
  expect(-1, operation_mode, 0, {"4", ""});
  expect(0, operation_mode, 5, {"lac_1.example-net", label});
  expect(-1, operation_mode, 5, {"", label + "a", "a b"});
  judge(operation_mode, 6, {"10.1.1.1", "lns.example.net", label + ".net"}, {"10.1.1.256"});
  expect(-3, operation_mode, 6,
         {"10.1.1", label + "a.net", "-lns.net", "lns..net", "lns.net.", "lns;reboot"});
  expect(-5, operation_mode, 6, {"127.0.0.1"});
  expect(0, operation_mode, 7, {"user@realm"});
  expect(-1, operation_mode, 8, {"", "\t", label + "a"});
  expect(-5, operation_mode, 13, {"239.0.0.1"});
  expect(0, data_link, 1, {"576", "1500"});
  expect(-1, data_link, 1, {"575", "1501", ""});
}

TEST(Rules, ServerUrl) {
  const std::string long_path(255 - 13, 'p');
  judge(management, 2,
        {"http://acs.example.com:7547/", "https://acs.example.com", "HTTP://192.0.2.1/cwmp?x=1#top",
         "http://[2001:db8::1]:7547/", "http://[2001:db8::1]", "http://acs:65535", "https://a?b",
         "http://acs.ex" + long_path.substr(0, 9) + "/" + long_path.substr(10)},
        {"acs.example.com", "ftp://acs.example.com/", "http:/acs", "http://", "http:///path",
         "https://:7547/", "http://user:password@acs/",
         // ports and addresses
         "http://acs:0/", "http://acs:65536/", "http://acs:/", "http://acs:75a", "http://192.0.2.256/",
         "http://[2001:db8::1", "http://[]", "http://[192.0.2.1]/", "http://[::1]7547", "http://2001:db8::1/",
         // characters
         "http://a b/", "http://acs/a b", "http://acs/\n", "http://acs/caf\xc3\xa9",
         "http://acs.example.com/" + long_path});
}

TEST(Rules, SwitchesNumbersAndTextsOfTheManagementServer) {
  const struct {
    int group;
    std::initializer_list<int> items;
  } switches[] = {{management, {5, 14, 21, 23}},
                  {time_settings, {8}},
                  {dmz, {1}},
                  {sip_alg, {1}},
                  {web_service, {2}},
                  {snmp, {0}}};
  for (const auto &[group, items] : switches)
    for (const int item : items)
      judge(group, item, {"0", "1"}, {"2", "true", "01", "1 "});
  const struct {
    int group, item;
    std::string first, before, last, after;
  } numbers[] = {{management, 6, "1", "0", "4294967295", "4294967296"},
                 {management, 13, "0", "-1", "4294967295", "4294967296"},
                 {management, 16, "1", "0", "65535", "65536"},
                 {management, 19, "0", "-1", "4294967295", "4294967296"},
                 {management, 20, "0", "-1", "4294967295", "4294967296"},
                 {management, 51, "0", "-1", "7000000000", "7000000001"},
                 {management, 52, "0", "-1", "7000000000", "7000000001"},
                 {web_service, 1, "1", "0", "65535", "65536"},
                 {time_settings, 11, "1", "0", "6", "7"},
                 {time_settings, 12, "0", "-1", "6", "7"},
                 {time_settings, 13, "1", "0", "12", "13"},
                 {time_settings, 14, "1", "0", "6", "7"},
                 {time_settings, 15, "0", "-1", "6", "7"},
                 {time_settings, 16, "1", "0", "12", "13"}};
  for (const auto &[group, item, first, before, last, after] : numbers)
    judge(group, item, {first, last}, {before, after, "1s", "+1", "99999999999999999999"});
  const std::string longest(255, 'u');
  for (const int item : {3, 4, 7, 8, 17, 18, 22, 24, 25, 49, 55}) {
    expect(0, management, item, {"", "user@realm", "p&ss w0rd", longest});
    expect(-2, management, item, {longest + "u", "two\nlines", "caf\xe9"});
  }
  expect(0, management, 15, {"", "stun.example.com", "192.0.2.1"});
  expect(-3, management, 15, {"stun server", "-stun"});
}

TEST(Rules, TimeServerAndZone) {
  judge(time_settings, 10, {"ntp.example.com", "192.0.2.1"}, {"192.0.2.256"});
  expect(-3, time_settings, 10, {"ntp;reboot", "http://ntp.example.com"});
  judge(time_settings, 17, {"MEZ_001", "GMT_000", "PST_-08", "A_04:30", "N_-3:30", "+13:30", "-00:00"},
        {"MEZ", "mez_001", "MEZ_01", "MEZ_101", "MEZ_0010", "A_4:30", "+15:00", "+13:60", "13:30", "+1:30",
         "+13:3x"});
}

TEST(Rules, DmzHost) {
  expect(0, dmz, 2, {"192.168.1.50"});
  expect(-1, dmz, 2, {""});
  expect(-3, dmz, 2, {"192.168.1"});
  expect(-4, dmz, 2, {"192.0.2.1"});
  expect(-5, dmz, 2, {"192.168.1.255"});
}

TEST(Rules, UnknownPairsAreRefusedAloud) {
  const struct { int group, item; } unknown[] = {{lan, 77}, {66, 9}, {-1, -1}};
  for (const auto &pair : unknown) {
    const std::string console =
        console_of([&] { EXPECT_GT(0, tarn_check_param(pair.group, "1", pair.item)); });
    EXPECT_NE(console.find("item " + std::to_string(pair.item)), std::string::npos) << console;
    EXPECT_NE(console.find("group " + std::to_string(pair.group)), std::string::npos) << console;
  }
}

TEST(Rules, SnmpCredentialsAndSpectrumAccess) {
  constexpr int host = 21;
  expect(0, snmp, 2, {"m", std::string(32, 'm')});
  expect(-1, snmp, 2, {"", std::string(33, 'm')});
  expect(-2, snmp, 2, {"a b", "a;b"});
  expect(0, snmp, 4, {"12345678"});
  expect(-1, snmp, 4, {"1234567"});
  judge(host, 1, {"192.0.2.1", "host.example.com", "127.0.0.1", "::1", "2001:db8::1"}, {"192.0.2.256"});
  expect(-3, host, 1, {"192.0.2", "a host", "-c", "fe80::1%br0"});
  for (const int item : {50, 53})
    judge(management, item, {"-137", "20", "47"}, {"-138", "48", "x", "1.5"});
  judge(management, 54, {"0", "2"}, {"3", "01"});
}

} // namespace
