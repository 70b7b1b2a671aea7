// Drill questions with computed answers: see Drills.h.
#include "Drills.h"

#include <QString>
#include <QStringList>

namespace makebank {

namespace {

// Prints the address most-significant octet first; for example 0xC0A80001 becomes 192.168.0.1.
QString ip(quint32 a)
{
    return QString("%1.%2.%3.%4").arg(a >> 24).arg((a >> 16) & 255).arg((a >> 8) & 255).arg(a & 255);
}

quint32 maskOf(int prefix) { return prefix == 0 ? 0 : 0xFFFFFFFFu << (32 - prefix); }

// Example: 5 becomes "00000101". Values above 255 would need more than eight digits.
QString bits8(int v) { return QString::number(v, 2).rightJustified(8, '0'); }

// The correct option always comes first. Wrong options are deduplicated and any copy of the
// correct text is removed; up to three of what remains are kept, so a question can end up with
// fewer than three wrong options. The stored order is shuffled later by the writer.
Question choice(const QString& type, const QString& level, int cat, const QString& text,
                const QString& correct, QStringList wrong, const QString& expl)
{
    Question q;
    q.where = "drill";
    q.type = type;
    q.level = level;
    q.category = cat;
    q.text << text;
    q.options.push_back({correct, true});
    wrong.removeDuplicates();
    wrong.removeAll(correct);
    for (const QString& w : wrong.mid(0, 3))
        q.options.push_back({w, false});
    if (!expl.isEmpty())
        q.expl << expl;
    return q;
}

// A service name, its default port and the transport text used in explanations.
struct Service {
    const char* name;
    int port;
    const char* transport;
};

// Built once, on first use, and shared by every port question.
const std::vector<Service>& services()
{
    static const std::vector<Service> s = {
        {"FTP data", 20, "TCP"},  {"FTP control", 21, "TCP"},  {"SSH", 22, "TCP"},
        {"Telnet", 23, "TCP"},    {"SMTP", 25, "TCP"},         {"DNS", 53, "UDP and TCP"},
        {"DHCP server", 67, "UDP"}, {"DHCP client", 68, "UDP"}, {"TFTP", 69, "UDP"},
        {"HTTP", 80, "TCP"},      {"Kerberos", 88, "UDP and TCP"}, {"POP3", 110, "TCP"},
        {"NTP", 123, "UDP"},      {"IMAP", 143, "TCP"},        {"SNMP", 161, "UDP"},
        {"SNMP trap", 162, "UDP"}, {"BGP", 179, "TCP"},        {"LDAP", 389, "TCP"},
        {"HTTPS", 443, "TCP"},    {"SMB", 445, "TCP"},         {"Syslog", 514, "UDP"},
        {"LDAPS", 636, "TCP"},    {"IMAPS", 993, "TCP"},       {"POP3S", 995, "TCP"},
        {"RADIUS authentication", 1812, "UDP"}, {"Remote desktop (RDP)", 3389, "TCP"},
        {"SIP", 5060, "UDP and TCP"}};
    return s;
}

}  // namespace

// Kinds 0 to 10 choose a generator. Any other value, including a negative one, gives hexToDecimal.
Question Drills::make(int kind)
{
    switch (kind) {
    case 0: return hostsPerPrefix();
    case 1: return maskForPrefix();
    case 2: return prefixForHosts();
    case 3: return networkAddress();
    case 4: return broadcastAddress();
    case 5: return sameSubnet();
    case 6: return wildcardMask();
    case 7: return portOfService();
    case 8: return serviceOfPort();
    case 9: return binaryToDecimal();
    case 10: return decimalToBinary();
    default: return hexToDecimal();
    }
}

// A host address in one of the private blocks.
quint32 Drills::privateHost()
{
    // The three branches give 10.x.x.x, 172.16–31.x.x and 192.168.x.x, with the last octet drawn
    // between 1 and 254.
    switch (uniform(0, 2)) {
    case 0: return (10u << 24) | quint32(uniform(0, 255)) << 16 | quint32(uniform(0, 255)) << 8 | quint32(uniform(1, 254));
    case 1: return (172u << 24) | quint32(uniform(16, 31)) << 16 | quint32(uniform(0, 255)) << 8 | quint32(uniform(1, 254));
    default: return (192u << 24) | (168u << 16) | quint32(uniform(0, 255)) << 8 | quint32(uniform(1, 254));
    }
}

// A host that is neither the network nor the broadcast address of its /prefix.
quint32 Drills::usableHost(int prefix)
{
    // Draws again until the host bits are neither all zero nor all one. For a /30 only host parts
    // 1 and 2 are accepted.
    for (;;) {
        const quint32 a = privateHost();
        const quint32 m = maskOf(prefix);
        if ((a & ~m) != 0 && (a & ~m) != ~m)
            return a;
    }
}

// Worked example: p = 26 gives 2^6 - 2 = 62. The wrong options are 64, 63, 30 and 126, of which
// choice keeps the first three.
Question Drills::hostsPerPrefix()
{
    const int p = uniform(16, 30);
    const long long hosts = (1LL << (32 - p)) - 2;
    return choice(qtype::kSingle, "B", 2,
                  QString("How many usable host addresses does an IPv4 subnet with the prefix /%1 provide?").arg(p),
                  QString::number(hosts),
                  {QString::number(hosts + 2), QString::number(hosts + 1), QString::number((hosts + 2) / 2 - 2),
                   QString::number((hosts + 2) * 2 - 2)},
                  QString("A /%1 leaves %2 host bits: 2^%2 - 2 = %3. The network and broadcast addresses cannot "
                          "be assigned to hosts.").arg(p).arg(32 - p).arg(hosts));
}

Question Drills::maskForPrefix()
{
    const int p = uniform(9, 30);
    return choice(qtype::kSingle, "B", 2, QString("Which subnet mask corresponds to the prefix /%1?").arg(p), ip(maskOf(p)),
                  {ip(maskOf(p - 1)), ip(maskOf(p + 1)), ip(maskOf(p == 30 ? 28 : p + 2))},
                  QString("/%1 means %1 network bits set to 1: %2.").arg(p).arg(ip(maskOf(p))));
}

// hosts lies between one more than what bits - 1 host bits can hold and the full capacity of bits
// host bits, so exactly bits host bits fit best. Example: bits 5 gives the range 15..30, prefix
// /27, and an explanation of "30" against "only 14".
Question Drills::prefixForHosts()
{
    const int bits = uniform(3, 12);
    const int lo = (1 << (bits - 1)) - 1, hi = (1 << bits) - 2;
    const int hosts = uniform(lo, hi);
    const int p = 32 - bits;
    return choice(qtype::kSingle, "I", 2,
                  QString("A subnet must hold %1 hosts. Which prefix length gives it enough addresses with the "
                          "least waste?").arg(hosts),
                  "/" + QString::number(p),
                  {"/" + QString::number(p + 1), "/" + QString::number(p - 1), "/" + QString::number(p + 2)},
                  QString("%1 host bits give 2^%1 - 2 = %2 usable addresses; %3 bits give only %4.")
                      .arg(bits).arg(hi).arg(bits - 1).arg(lo - 1));
}

Question Drills::networkAddress()
{
    const int p = uniform(17, 30);
    const quint32 a = usableHost(p);
    const quint32 net = a & maskOf(p);
    const quint32 bcast = net | ~maskOf(p);
    return choice(qtype::kSingle, p >= 24 ? "I" : "E", 2,
                  QString("What is the network address of the host %1/%2?").arg(ip(a)).arg(p), ip(net),
                  {ip(a & maskOf(p - 1)) == ip(net) ? ip(a & maskOf(p - 2)) : ip(a & maskOf(p - 1)),
                   ip(a & maskOf(p + 1)) == ip(net) ? ip(net + 1) : ip(a & maskOf(p + 1)), ip(bcast), ip(net + 1)},
                  QString("AND the address with the mask %1: the network is %2 and its broadcast address %3.")
                      .arg(ip(maskOf(p)), ip(net), ip(bcast)));
}

Question Drills::broadcastAddress()
{
    const int p = uniform(17, 30);
    const quint32 a = usableHost(p);
    const quint32 net = a & maskOf(p);
    const quint32 bcast = net | ~maskOf(p);
    return choice(qtype::kSingle, p >= 24 ? "I" : "E", 2,
                  QString("What is the broadcast address of the subnet that holds %1/%2?").arg(ip(a)).arg(p),
                  ip(bcast),
                  {ip(bcast - 1), ip(net), ip(a | ~maskOf(p + 1)) == ip(bcast) ? ip(bcast + 1) : ip(a | ~maskOf(p + 1)),
                   ip(a | ~maskOf(p - 1))},
                  QString("The subnet %1/%2 runs from %1 to %3; the last address is the broadcast address.")
                      .arg(ip(net)).arg(p).arg(ip(bcast)));
}

// Prefixes /25 to /29 leave at least six hosts, enough to draw two hosts that differ from a and
// from each other. This question does not go through choice, so it keeps all five options: two
// inside, then the network, the broadcast, and an address from the next block of the same size.
Question Drills::sameSubnet()
{
    const int p = uniform(25, 29);
    const quint32 a = usableHost(p);
    const quint32 net = a & maskOf(p);
    const quint32 size = 1u << (32 - p);
    const quint32 bcast = net + size - 1;
    QStringList inside;
    while (inside.size() < 2) {
        // Compared as text, which is safe because ip gives each address exactly one string.
        const QString h = ip(net + quint32(uniform(1, int(size) - 2)));
        if (h != ip(a) && !inside.contains(h))
            inside << h;
    }
    Question q;
    q.where = "drill";
    q.type = qtype::kMultiple;
    q.level = "E";
    q.category = 2;
    q.text << QString("Which two addresses are usable hosts in the same subnet as %1/%2? (Choose two.)").arg(ip(a)).arg(p);
    q.options = {{inside[0], true}, {inside[1], true}, {ip(net), false}, {ip(bcast), false},
                 {ip(bcast + 1 + quint32(uniform(0, int(size) - 3))), false}};
    q.expl << QString("%1/%2 belongs to %3/%2, whose hosts run from %4 to %5. %3 is the network address and %6 the "
                      "broadcast address.").arg(ip(a)).arg(p).arg(ip(net), ip(net + 1), ip(bcast - 1), ip(bcast));
    return q;
}

Question Drills::wildcardMask()
{
    const int p = uniform(16, 30);
    const quint32 a = usableHost(p);
    const quint32 net = a & maskOf(p);
    return choice(qtype::kSingle, "I", 6,
                  QString("Which wildcard mask makes an access list entry for %1 match every address of the "
                          "subnet %1/%2?").arg(ip(net)).arg(p),
                  ip(~maskOf(p)), {ip(maskOf(p)), ip(~maskOf(p + 1)), ip(~maskOf(p - 1))},
                  QString("The wildcard mask is the inverse of the subnet mask %1: 255.255.255.255 - %1 = %2.")
                      .arg(ip(maskOf(p)), ip(~maskOf(p))));
}

// Every index except the given one, shuffled, cut down to count. Callers ask for three out of the
// 26 others.
std::vector<int> Drills::otherServices(int except, int count)
{
    std::vector<int> idx;
    for (int i = 0; i < int(services().size()); ++i)
        if (i != except)
            idx.push_back(i);
    shuffle(idx);
    idx.resize(size_t(count));
    return idx;
}

// Ports below 1024 are rated B and the rest I. The wrong options are the ports of three other
// services drawn at random.
Question Drills::portOfService()
{
    const int i = uniform(0, int(services().size()) - 1);
    const Service& s = services()[size_t(i)];
    QStringList wrong;
    for (int j : otherServices(i, 3))
        wrong << QString::number(services()[size_t(j)].port);
    return choice(qtype::kSingle, s.port < 1024 ? "B" : "I", 5, QString("Which port does %1 use by default?").arg(s.name),
                  QString::number(s.port), wrong,
                  QString("%1 uses %2 port %3.").arg(s.name, s.transport).arg(s.port));
}

Question Drills::serviceOfPort()
{
    const int i = uniform(0, int(services().size()) - 1);
    const Service& s = services()[size_t(i)];
    QStringList wrong;
    for (int j : otherServices(i, 3))
        wrong << services()[size_t(j)].name;
    // A service listed with both transports is asked about as UDP only; for example, DNS is asked
    // as UDP port 53. This question has no explanation.
    const QString transport = QString(s.transport).startsWith("UDP and") ? "UDP" : s.transport;
    return choice(qtype::kSingle, "I", 5, QString("Which service uses %1 port %2 by default?").arg(transport).arg(s.port),
                  s.name, wrong, {});
}

// Each wrong option flips one bit. Example: 100 (01100100) gives 101, 116, 228 and 102, of which
// the first three are kept.
Question Drills::binaryToDecimal()
{
    const int v = uniform(1, 254);
    return choice(qtype::kSingle, "B", 1, QString("What is the binary octet %1 in decimal?").arg(bits8(v)), QString::number(v),
                  {QString::number(v ^ 1), QString::number(v ^ 16), QString::number(v ^ 128), QString::number(v ^ 2)},
                  QString("Add the values of the bits that are 1 (128, 64, 32, 16, 8, 4, 2, 1): %1.").arg(v));
}

// Flipping bits 2, 6, 5 and 3 always gives four distinct octets that differ from the answer, so
// the first three stay.
Question Drills::decimalToBinary()
{
    const int v = uniform(1, 254);
    return choice(qtype::kSingle, "I", 1, QString("What is the decimal number %1 as a binary octet?").arg(v), bits8(v),
                  {bits8(v ^ 4), bits8(v ^ 64), bits8(v ^ 32), bits8(v ^ 8)},
                  QString("Subtract the bit values from the left while they fit: %1 = %2.").arg(v).arg(bits8(v)));
}

// The range 16 to 255 always gives two hex digits. Example: 0x4B = 75, with the wrong options 91,
// 74 and the swapped-digit 180. When both digits are the same, as in 0x33, the swapped value
// equals the answer, so choice removes it and the XOR-32 value takes its place.
Question Drills::hexToDecimal()
{
    const int v = uniform(16, 255);
    const QString hex = QString::number(v, 16).toUpper().rightJustified(2, '0');
    return choice(qtype::kSingle, "I", 1, QString("What is the hexadecimal value 0x%1 in decimal?").arg(hex), QString::number(v),
                  {QString::number(v ^ 16), QString::number(v ^ 1), QString::number((v % 16) * 16 + v / 16),
                   QString::number(v ^ 32)},
                  QString("0x%1 = %2 x 16 + %3 = %4.").arg(hex).arg(v / 16).arg(v % 16).arg(v));
}

}  // namespace makebank
