#include "host_test.hpp"
#include "platform/host/console_admin.hpp"
#include "platform/host/rule_admin.hpp"
#include "platform/nvram.h"
#include "platform/rules.h"

#include <string>
#include <vector>

using namespace kova::host;

namespace {

int judge(kova_rule rule, const std::string &value) {
  return tarn_check_param(kova_rule_group(rule), value.c_str(), kova_rule_item(rule));
}

void expect(int code, kova_rule rule, std::initializer_list<std::string> values) {
  for (const std::string &value : values)
    EXPECT_EQ(code, judge(rule, value))
        << kova_rule_group(rule) << '/' << kova_rule_item(rule) << " \"" << value << '"';
}

TEST(Rules, Numbers) {
  expect(-1, RULE_WIFI_CHANNEL, {"", "14", "1s", "+1", " 1", "1.5", "99999999999999999999"});
  expect(0, RULE_WIFI_CHANNEL, {"007"});
  expect(-2, RULE_LAN_LEASE_TIME, {""}); // with codes of its own
  expect(-1, RULE_LAN_LEASE_TIME, {"299", "x"});
  expect(-1, RULE_ACS_INFORM_INTERVAL, {""});
  expect(-2, RULE_ACS_INFORM_INTERVAL, {"0", "4294967296", "-1"});
  expect(0, RULE_IP_FILTER_DST_PORT_END, {""});
  expect(-2, RULE_IP_FILTER_DST_PORT_END, {"0", " "});
  expect(-1, RULE_SAS_MAX_EIRP, {""});
  expect(-2, RULE_SAS_MAX_EIRP, {"48", "x", "1.5", "+1"});
  expect(-1, RULE_SIP_PROXY_PORT, {""});
  expect(-2, RULE_SIP_PROXY_PORT, {"123456", "005060"}); // too long
  expect(-3, RULE_SIP_PROXY_PORT, {"65536", "sip"});
}

TEST(Rules, Words) {
  expect(0, RULE_WIFI_MODE, {"BONLY", "BGN"});
  expect(-1, RULE_WIFI_MODE, {"", "bgn", "B", "BG GN", "BG|GN", "802.11b"});
  expect(-1, RULE_ACS_STUN, {""});
  expect(-2, RULE_ACS_STUN, {"2", "true", "01", "1 ", "off"});
  expect(0, RULE_CODEC_THIRD, {"", "AMR-WB"});
  expect(-2, RULE_CODEC_THIRD, {" ", "None"});
  expect(-1, RULE_CODEC_PRIMARY, {""});
}

TEST(Rules, Texts) {
  const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", digits = "0123456789";
  const std::string marks = " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", all = letters + digits + marks;
  const auto without = [&all](std::string_view some) {
    std::string rest = all;
    std::erase_if(rest, [some](char c) { return some.find(c) != some.npos; });
    return rest;
  };
  const struct {
    kova_rule rule;
    std::string allowed;
    int other;
  } classes[] = {{RULE_WIFI_SSID, all, -1},
                 {RULE_ACS_USER, all, -2},
                 {RULE_SIP_USER, without(" "), -3},
                 {RULE_URL_FILTER_URL, without(" ,;"), -2},
                 {RULE_IP_FILTER_COMMENT, without("\"%&'+,:;<>?\\^"), -2},
                 {RULE_SPEED_DIAL_NOTE, without(",;\"'`$\\&<>|"), -2},
                 {RULE_WAN_L2TP_HOST_NAME, letters + digits + "._-", -1},
                 {RULE_SPEED_DIAL_REAL_NUMBER, digits + "*#+", -2},
                 {RULE_SIP_NUMBER, letters + digits + "*#+-_.!~", -3}};
  for (const auto &[rule, allowed, other] : classes)
    for (int c = 1; c < 256; ++c) {
      const bool belongs = allowed.find(static_cast<char>(c)) != std::string::npos;
      expect(belongs ? 0 : other, rule, {std::string(1, static_cast<char>(c))});
    }
  expect(-1, RULE_SIP_PASSWORD, {""});
  expect(-2, RULE_SIP_PASSWORD, {std::string(65, '1'), std::string(4000, '\n')}); // too long
  expect(-1, RULE_SPEED_DIAL_NOTE, {std::string(33, '1')});
  expect(0, RULE_SPEED_DIAL_NOTE, {""});
  expect(-1, RULE_SNMP_USER, {"", std::string(33, 'm')});
  expect(-2, RULE_SNMP_USER, {"a b", "a;b"});
  expect(-1, RULE_WIFI_PASS_PHRASE, {"1234567", std::string(64, 'x'), std::string(65, 'a'), "1234567\t"});
  expect(0, RULE_WIFI_PASS_PHRASE, {"1234567 ", std::string(63, 'x'), std::string(64, 'F')});
}

TEST(Rules, TimeZones) {
  expect(0, RULE_TIME_ZONE, {"MEZ_001", "GMT_000", "PST_-08", "A_04:30", "N_-3:30", "+13:30", "-00:00"});
  expect(-1, RULE_TIME_ZONE, {""});
  expect(-2, RULE_TIME_ZONE,
         {"MEZ", "mez_001", "MEZ_01", "MEZ_101", "MEZ_0010", "A_4:30", "+15:00", "+13:60", "13:30", "+1:30",
          "+13:3x"});
}

TEST(Rules, Ipv4Addresses) {
  expect(0, RULE_LAN_ADDRESS, {"192.168.1.1", "10.0.0.254", "172.16.0.1", "172.31.9.9"});
  expect(-1, RULE_LAN_ADDRESS, {""});
  expect(-2, RULE_LAN_ADDRESS, {"192.168.1.256", "999.0.0.1"});
  expect(-3, RULE_LAN_ADDRESS,
         {"192.168.1", "192.168.1.1.1", "192.168.1.1 ", " 192.168.1.1", "192.168.+1.1", "192.168..1",
          "192.168.01.1", "192.168.1.010", "3232235777", "0xc0a80101", "router", "1.2.3.4/8", "$(reboot)"});
  expect(-4, RULE_LAN_ADDRESS, {"8.8.8.8", "172.32.0.1", "172.15.0.1", "192.169.0.1", "11.0.0.1"});
  expect(-5, RULE_LAN_ADDRESS, {"192.168.1.0", "10.1.1.255"});
  EXPECT_EQ(-1, tarn_check_param(3, nullptr, 9));
  expect(0, RULE_LAN_DNS_SERVER, {"8.8.8.8", "192.168.1.0"});
  expect(-5, RULE_LAN_DNS_SERVER, {"0.1.2.3", "127.0.0.1", "224.0.0.1", "255.255.255.255"});
  expect(0, RULE_LAN_NETMASK, {"255.255.255.0", "128.0.0.0", "255.255.255.254", "255.255.240.0"});
  expect(-3, RULE_LAN_NETMASK, {"255.255.255", "/24"});
  expect(-4, RULE_LAN_NETMASK, {"0.0.0.0", "255.255.255.255", "255.0.255.0", "0.0.0.255"});
  expect(0, RULE_IP_FILTER_SRC_END, {"192.168.1.10", "8.8.8.8", "239.1.1.1"});
  expect(-2, RULE_IP_FILTER_SRC_END, {"192.168.1", "192.168.1.256", "x"});
  expect(0, RULE_ROUTE_NETWORK, {"10.0.0.0", "0.0.0.0", "192.0.2.7"});
  expect(-2, RULE_ROUTE_NETWORK, {"10.0.0"});
  expect(-5, RULE_ROUTE_NETWORK, {"127.0.0.0", "224.0.0.0", "255.255.255.255"});
  expect(0, RULE_ROUTE_MASK, {"255.0.0.0", "0.0.0.0", "255.255.255.255"});
  expect(-2, RULE_ROUTE_MASK, {"/24"});
  expect(-4, RULE_ROUTE_MASK, {"255.0.255.0", "0.0.0.255"});
  for (const kova_rule rule : {RULE_IP_FILTER_SRC_END, RULE_ROUTE_NETWORK, RULE_ROUTE_MASK, RULE_LAN_NETMASK})
    expect(-1, rule, {""});
}

TEST(Rules, HardwareAddresses) {
  expect(0, RULE_MAC_FILTER_ADDRESS, {"00:1A:2B:3C:4D:5E", "0b:22:33:44:55:66", "fF:FF:ff:Ff:00:00"});
  expect(-1, RULE_MAC_FILTER_ADDRESS, {""});
  expect(-2, RULE_MAC_FILTER_ADDRESS,
         {" ", "00:1A:2B:3C:4D", "00:1A:2B:3C:4D:5", "00:1A:2B:3C:4D:5G", "00-1A-2B-3C-4D-5E", "001A2B3C4D5E",
          "00:1A:2B:3C:4D:5E:", ":0:1A:2B:3C:4D:5E", "00:1A:2B:3C:4D:5E\n"});
}

TEST(Rules, Servers) {
  const std::string label(63, 'a'), name = std::string(60, 'a') + ".net";
  for (const kova_rule rule :
       {RULE_WAN_L2TP_SERVER, RULE_SIP_PROXY, RULE_DIAGNOSTICS_HOST, RULE_ACS_STUN_SERVER}) {
    expect(0, rule, {"10.1.1.1", "lns.example.net", "ims", name});
    expect(-3, rule,
           {"-lns.net", "lns..net", "lns.net.", "lns;reboot", "a b", "sip:a", "[::1]", "fe80::1%br0"});
  }
  expect(0, RULE_WAN_L2TP_SERVER, {label + ".net"});
  expect(-2, RULE_WAN_L2TP_SERVER, {"10.1.1.256"});
  expect(-3, RULE_WAN_L2TP_SERVER, {"10.1.1", label + "a.net", "::1", "2001:db8::1"});
  expect(-5, RULE_WAN_L2TP_SERVER, {"127.0.0.1"});
  expect(0, RULE_ACS_STUN_SERVER, {""});
  expect(0, RULE_SIP_PROXY, {"2001:db8::1"});
  expect(-2, RULE_SIP_PROXY, {"1" + name}); // too long
  expect(-3, RULE_SIP_PROXY, {"192.0.2.256", "127.0.0.1", "::1"});
  expect(0, RULE_DIAGNOSTICS_HOST, {"127.0.0.1", "::1", "2001:db8::1"});
  for (const kova_rule rule : {RULE_WAN_L2TP_SERVER, RULE_SIP_PROXY, RULE_DIAGNOSTICS_HOST})
    expect(-1, rule, {""});
}

TEST(Rules, ServerUrls) {
  const std::string path(255 - 19, 'p');
  expect(0, RULE_ACS_URL,
         {"http://acs.example.com:7547/", "https://acs.example.com", "HTTP://192.0.2.1/cwmp?x=1#top",
          "http://[2001:db8::1]:7547/", "http://[2001:db8::1]", "http://acs:65535", "https://a?b",
          "http://127.0.0.1:7547/", "http://[::1]:7547/", "http://localhost:7547/",
          "http://example.com/" + path});
  expect(-1, RULE_ACS_URL, {""});
  expect(-2, RULE_ACS_URL,
         {"acs.example.com", "ftp://acs.example.com/", "http:/acs", "http://", "http:///path",
          "https://:7547/", "http://user:password@acs/",
          // ports and addresses
          "http://acs:0/", "http://acs:65536/", "http://acs:/", "http://acs:75a", "http://192.0.2.256/",
          "http://[2001:db8::1", "http://[]", "http://[192.0.2.1]/", "http://[::1]7547",
          "http://2001:db8::1/", "http://0.0.0.0/", "http://127.0.0/",
          // characters
          "http://a b/", "http://acs/a b", "http://acs/\n", "http://acs/caf\xc3\xa9",
          "http://example.com/p" + path});
}

class AccessControl : public HostTest {};

TEST_F(AccessControl, TellsTheLanFromTheWorld) {
  expect(0, RULE_ACL_START, {"192.168.1.20"}); // before there is a LAN
  expect(-1, RULE_ACL_START, {""});
  nvram_bufset(0, "lan_ip", "192.168.1.1");
  nvram_bufset(0, "lan_netmask", "255.255.254.0");
  expect(-4, RULE_ACL_START,
         {"192.168.1.20", "192.168.0.255", "192.168.1.1", "fe80::1", "FEBF::1", "fc00::1", "fdff::"});
  expect(0, RULE_ACL_START,
         {"192.168.2.1", "8.8.8.8", "2001:db8::1", "fec0::1", "fe00::1", "::2", "64:ff9b::192.0.2.1"});
  expect(-2, RULE_ACL_START, {"192.168.1.256"});
  expect(-3, RULE_ACL_START,
         {" ", "192.168.1", "192.168.1.010", "127.0.0.1", "0.0.0.0", "255.255.255.255", "router", "::", "::1",
          "ff02::1", "::ffff:192.168.1.20", "fe80::1%br0", "fe80::1/64", "2001:db8::g"});
  nvram_bufset(0, "lan_netmask", "garbage");
  expect(0, RULE_ACL_START, {"192.168.1.20"});
}

TEST(Rules, DescribeThemselvesToPeople) {
  const auto text = [](kova_rule rule) {
    return describe_rule(kova_rule_group(rule), kova_rule_item(rule)).value().text;
  };
  EXPECT_EQ(text(RULE_WIFI_ENABLE), "0 (off) or 1 (on)");
  EXPECT_EQ(text(RULE_LAN_DHCP_MODE), "one of 0 (off), 1 (server), 2 (relay)");
  EXPECT_EQ(text(RULE_WIFI_MODE), "one of BONLY, GONLY, NONLY, BG, GN, BGN");
  EXPECT_EQ(text(RULE_WIFI_CHANNEL), "a number from 0 to 13 (0: automatic)");
  EXPECT_EQ(text(RULE_IP_FILTER_DST_PORT_END), "a number from 1 to 65535");
  EXPECT_EQ(text(RULE_WIFI_PASS_PHRASE), "8 to 63 printable characters, or 64 hexadecimal digits");
  EXPECT_EQ(text(RULE_WAN_L2TP_SERVER), "an IPv4 address or a host name");
  EXPECT_EQ(text(RULE_LAN_LEASE_TIME), "a number of seconds from 300 to 172800");
  EXPECT_EQ(describe_rule(3, 21)->unit, "seconds");
  EXPECT_EQ(describe_rule(1, 2)->words.at(3).second, "802.11b and g");
}

TEST(Rules, RefusalsAreKeptUntilTaken) {
  take_refusals();
  judge(RULE_WIFI_CHANNEL, "13");
  judge(RULE_WIFI_CHANNEL, "14");
  const std::string console = console_of([] { EXPECT_GT(0, tarn_check_param(66, "x", 77)); });
  EXPECT_NE(console.find("item 77 of group 66"), std::string::npos) << console;
  EXPECT_FALSE(describe_rule(66, 77));
  const auto refusals = take_refusals();
  ASSERT_EQ(refusals.size(), 2U);
  EXPECT_TRUE(refusals[0].group == 1 && refusals[0].item == 3 && refusals[0].value == "14" &&
              refusals[0].code == -1);
  EXPECT_TRUE(refusals[1].group == 66 && refusals[1].item == 77);
  EXPECT_TRUE(take_refusals().empty());
  for (int i = 0; i < 1000; ++i)
    judge(RULE_WIFI_CHANNEL, "x" + std::to_string(i));
  const auto last = take_refusals();
  EXPECT_TRUE(!last.empty() && last.size() < 1000 && last.back().value == "x999");
}

TEST(Console, LinesAreKeptAndCanBeSilenced) {
  take_console_lines();
  EXPECT_EQ("a 1\nb\n", console_of([] {
              tarn_log_console("a %d", 1);
              tarn_log_console("b\n");
              console_quiet(true);
              tarn_log_console("c");
              console_quiet(false);
            }));
  EXPECT_EQ(take_console_lines(), (std::vector<std::string>{"a 1", "b", "c"}));
  EXPECT_TRUE(take_console_lines().empty());
}

} // namespace
