// Draws every picture of the sample question bank: exhibits, the pictures of the drag-and-drop,
// fill-in and hotspot questions, the testlet scenario pictures, the hotspot marker, the two marks
// of the review grid, the login banner and the program icon.
//
//   drawpictures --out <folder>
//
// The pictures are committed under data/pictures; run this again after changing a drawing.
// Drop targets and fill-in boxes are painted in kZone so that the bank test can check that the
// coordinates stored in the bank land on them. Every size here is in pixels; the bank stores
// twips (15 per pixel).
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace {

const QColor kInk(38, 46, 58);
const QColor kMuted(105, 115, 130);
const QColor kZone(255, 255, 204);
const QColor kZoneEdge(196, 150, 40);
const QColor kRouter(47, 111, 159);
const QColor kSwitch(56, 128, 84);
const QColor kFirewall(178, 72, 48);
const QColor kPc(112, 124, 140);
const QColor kServer(84, 86, 128);
const QColor kAp(128, 78, 150);
const QColor kLink(70, 80, 95);
const QColor kPanel(244, 246, 249);

QString g_outDir;
int g_failures = 0;

QFont sans(int px, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

QFont mono(int px)
{
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setPixelSize(px);
    f.setStyleHint(QFont::Monospace);
    return f;
}

QImage canvas(int w, int h, const QColor& fill = Qt::white)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

void begin(QPainter& p, QImage& img)
{
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

// An indexed copy whose palette holds the most frequent colours exactly: fills, zones and text
// keep their colours and only the antialiased edges move to their nearest palette colour.
QImage toIndexed(const QImage& src)
{
    const QImage img = src.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> frequency;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ++frequency[img.pixel(x, y)];
    std::vector<std::pair<int, QRgb>> byCount;
    for (auto it = frequency.cbegin(); it != frequency.cend(); ++it)
        byCount.emplace_back(it.value(), it.key());
    std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    QList<QRgb> palette;
    for (size_t i = 0; i < byCount.size() && i < 256; ++i)
        palette << byCount[i].second;
    QHash<QRgb, int> nearest;
    for (int i = 0; i < palette.size(); ++i)
        nearest.insert(palette[i], i);
    QImage out(img.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            auto it = nearest.constFind(c);
            if (it == nearest.cend()) {
                int best = 0;
                long bestDist = -1;
                for (int i = 0; i < palette.size(); ++i) {
                    const long dr = qRed(c) - qRed(palette[i]), dg = qGreen(c) - qGreen(palette[i]),
                               db = qBlue(c) - qBlue(palette[i]);
                    const long d = dr * dr + dg * dg + db * db;
                    if (bestDist < 0 || d < bestDist) {
                        bestDist = d;
                        best = i;
                    }
                }
                it = nearest.insert(c, best);
            }
            out.setPixel(x, y, uint(it.value()));
        }
    return out;
}

void save(const QImage& img, const QString& name, bool indexed = true)
{
    const QString path = g_outDir + "/" + name;
    // The drawings have few colours: an indexed PNG keeps them small. Gradients stay true colour.
    const QImage out = indexed ? toIndexed(img) : img;
    if (!out.save(path, "PNG", 0)) {
        std::fprintf(stderr, "drawpictures: cannot write %s\n", qPrintable(path));
        ++g_failures;
    }
}

// Layout lines the bank is written against: picture, kind, x y w h (pixels).
void layout(const QString& picture, const char* kind, const QRect& r)
{
    std::printf("%s %s %d %d %d %d\n", qPrintable(picture), kind, r.x(), r.y(), r.width(), r.height());
}

void text(QPainter& p, const QRectF& r, const QString& s, int px = 12, bool bold = false,
          int flags = Qt::AlignCenter, const QColor& c = kInk)
{
    p.setFont(sans(px, bold));
    p.setPen(c);
    p.drawText(r, flags | Qt::TextWordWrap, s);
}

void label(QPainter& p, QPointF c, const QString& s, int px = 11, bool bold = false)
{
    text(p, QRectF(c.x() - 70, c.y(), 140, 40), s, px, bold, Qt::AlignHCenter | Qt::AlignTop);
}

void line(QPainter& p, QPointF a, QPointF b, const QColor& c = kLink, qreal width = 2.0)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
}

void arrowHead(QPainter& p, QPointF from, QPointF to, const QColor& c, qreal size = 8)
{
    const qreal ang = std::atan2(to.y() - from.y(), to.x() - from.x());
    QPolygonF head;
    head << to << QPointF(to.x() - size * std::cos(ang - 0.45), to.y() - size * std::sin(ang - 0.45))
         << QPointF(to.x() - size * std::cos(ang + 0.45), to.y() - size * std::sin(ang + 0.45));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(head);
    p.setBrush(Qt::NoBrush);
}

void arrow(QPainter& p, QPointF a, QPointF b, const QColor& c = kInk, qreal width = 2.0)
{
    line(p, a, b, c, width);
    arrowHead(p, a, b, c, 10);
}

void router(QPainter& p, QPointF c, const QString& name = {})
{
    p.setPen(QPen(kRouter.darker(140), 1.5));
    p.setBrush(kRouter);
    p.drawEllipse(c, 22, 15);
    p.setPen(QPen(Qt::white, 2));
    line(p, c + QPointF(-12, -5), c + QPointF(12, 5), Qt::white, 2);
    line(p, c + QPointF(-12, 5), c + QPointF(12, -5), Qt::white, 2);
    arrowHead(p, c + QPointF(-12, -5), c + QPointF(13, 5.4), Qt::white, 5);
    arrowHead(p, c + QPointF(12, 5), c + QPointF(-13, -5.4), Qt::white, 5);
    p.setBrush(Qt::NoBrush);
    if (!name.isEmpty())
        label(p, c + QPointF(0, 18), name, 11, true);
}

void switchIcon(QPainter& p, QPointF c, const QString& name = {})
{
    p.setPen(QPen(kSwitch.darker(140), 1.5));
    p.setBrush(kSwitch);
    p.drawRoundedRect(QRectF(c.x() - 26, c.y() - 13, 52, 26), 4, 4);
    arrow(p, c + QPointF(-16, -4), c + QPointF(16, -4), Qt::white, 1.6);
    arrow(p, c + QPointF(16, 5), c + QPointF(-16, 5), Qt::white, 1.6);
    p.setBrush(Qt::NoBrush);
    if (!name.isEmpty())
        label(p, c + QPointF(0, 16), name, 11, true);
}

void pc(QPainter& p, QPointF c, const QString& name = {})
{
    p.setPen(QPen(kPc.darker(150), 1.5));
    p.setBrush(kPc);
    p.drawRoundedRect(QRectF(c.x() - 18, c.y() - 16, 36, 24), 2, 2);
    p.setBrush(QColor(190, 220, 245));
    p.drawRect(QRectF(c.x() - 14, c.y() - 13, 28, 18));
    p.setBrush(kPc);
    p.drawRect(QRectF(c.x() - 4, c.y() + 8, 8, 5));
    p.drawRect(QRectF(c.x() - 12, c.y() + 13, 24, 3));
    p.setBrush(Qt::NoBrush);
    if (!name.isEmpty())
        label(p, c + QPointF(0, 18), name, 11, true);
}

void server(QPainter& p, QPointF c, const QString& name = {})
{
    p.setPen(QPen(kServer.darker(150), 1.5));
    p.setBrush(kServer);
    p.drawRoundedRect(QRectF(c.x() - 13, c.y() - 20, 26, 40), 2, 2);
    p.setPen(QPen(Qt::white, 1.5));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(c.x() - 8, c.y() - 12 + i * 8), QPointF(c.x() + 8, c.y() - 12 + i * 8));
    p.setBrush(QColor(120, 230, 120));
    p.setPen(Qt::NoPen);
    p.drawEllipse(c + QPointF(0, 12), 2.5, 2.5);
    p.setBrush(Qt::NoBrush);
    if (!name.isEmpty())
        label(p, c + QPointF(0, 22), name, 11, true);
}

void firewall(QPainter& p, QPointF c, const QString& name = {})
{
    const QRectF r(c.x() - 24, c.y() - 16, 48, 32);
    p.setPen(QPen(kFirewall.darker(150), 1.5));
    p.setBrush(kFirewall);
    p.drawRect(r);
    p.setPen(QPen(QColor(250, 220, 200), 1.2));
    for (int row = 1; row < 4; ++row)
        p.drawLine(QPointF(r.left(), r.top() + row * 8), QPointF(r.right(), r.top() + row * 8));
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) {
            const qreal x = r.left() + 8 + col * 16 + (row % 2 ? 8 : 0);
            if (x < r.right() - 1)
                p.drawLine(QPointF(x, r.top() + row * 8), QPointF(x, r.top() + row * 8 + 8));
        }
    p.setBrush(Qt::NoBrush);
    if (!name.isEmpty())
        label(p, c + QPointF(0, 19), name, 11, true);
}

void accessPoint(QPainter& p, QPointF c, const QString& name = {})
{
    p.setPen(QPen(kAp.darker(150), 1.5));
    p.setBrush(kAp);
    p.drawRoundedRect(QRectF(c.x() - 20, c.y() - 6, 40, 16), 6, 6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kAp, 2));
    for (int i = 1; i <= 3; ++i) {
        const qreal r = 6.0 * i;
        p.drawArc(QRectF(c.x() - r, c.y() - 8 - r, 2 * r, 2 * r), 30 * 16, 120 * 16);
    }
    if (!name.isEmpty())
        label(p, c + QPointF(0, 13), name, 11, true);
}

void cloud(QPainter& p, QPointF c, qreal w, qreal h, const QString& name = {})
{
    QPainterPath path;
    path.addEllipse(QRectF(c.x() - w * 0.5, c.y() - h * 0.2, w * 0.45, h * 0.6));
    path.addEllipse(QRectF(c.x() - w * 0.25, c.y() - h * 0.5, w * 0.5, h * 0.7));
    path.addEllipse(QRectF(c.x() + w * 0.05, c.y() - h * 0.25, w * 0.45, h * 0.65));
    path.addEllipse(QRectF(c.x() - w * 0.3, c.y() - h * 0.05, w * 0.6, h * 0.5));
    path.setFillRule(Qt::WindingFill);
    p.setPen(QPen(QColor(150, 160, 175), 1.5));
    p.setBrush(QColor(232, 237, 243));
    p.drawPath(path.simplified());
    p.setBrush(Qt::NoBrush);
    if (!name.isEmpty())
        text(p, QRectF(c.x() - w / 2, c.y() - 10, w, 24), name, 12, true);
}

// A drop target or fill-in box: the presenters lay their own control over exactly this rectangle.
void zone(QPainter& p, const QString& picture, const char* kind, const QRect& r)
{
    p.setPen(QPen(kZoneEdge, 1, Qt::DashLine));
    p.setBrush(kZone);
    p.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
    p.setBrush(Qt::NoBrush);
    layout(picture, kind, r);
}

// Console output shown as an exhibit: a title strip and monospaced lines.
void consoleExhibit(const QString& name, const QString& title, const QStringList& lines)
{
    const QFont f = mono(12);
    const QFontMetrics fm(f);
    int textWidth = fm.horizontalAdvance(title) + 20;
    for (const QString& l : lines)
        textWidth = std::max(textWidth, fm.horizontalAdvance(l));
    const int w = std::min(660, textWidth + 32);
    const int h = 34 + lines.size() * (fm.height() + 2) + 16;
    QImage img = canvas(w, h, QColor(250, 251, 252));
    QPainter p;
    begin(p, img);
    p.fillRect(QRect(0, 0, w, 24), QColor(52, 64, 84));
    text(p, QRectF(10, 0, w - 20, 24), title, 12, true, Qt::AlignLeft | Qt::AlignVCenter, Qt::white);
    p.fillRect(QRect(8, 30, w - 16, h - 38), QColor(24, 30, 38));
    p.setFont(f);
    p.setPen(QColor(214, 226, 236));
    int y = 40 + fm.ascent();
    for (const QString& l : lines) {
        p.drawText(16, y, l);
        y += fm.height() + 2;
    }
    p.end();
    save(img, name);
}

// ---------------------------------------------------------------------------------------------
// Exhibits: console outputs.

void drawConsoleExhibits()
{
    consoleExhibit("ex_route_table.png", "Exhibit: routing table of R1",
                   {"R1# show ip route",
                    "Codes: C - connected, L - local, S - static, O - OSPF, R - RIP",
                    "",
                    "Gateway of last resort is 203.0.113.1 to network 0.0.0.0",
                    "",
                    "S*    0.0.0.0/0 [1/0] via 203.0.113.1",
                    "      10.0.0.0/8 is variably subnetted, 4 subnets, 3 masks",
                    "C        10.1.1.0/24 is directly connected, GigabitEthernet0/0",
                    "L        10.1.1.1/32 is directly connected, GigabitEthernet0/0",
                    "O        10.2.0.0/16 [110/20] via 10.1.1.2, 00:12:41, GigabitEthernet0/0",
                    "O        10.2.4.0/22 [110/30] via 10.1.1.3, 00:12:41, GigabitEthernet0/0",
                    "R     172.16.0.0/16 [120/2] via 10.1.1.4, 00:00:17, GigabitEthernet0/0",
                    "C     203.0.113.0/30 is directly connected, Serial0/0/0"});

    consoleExhibit("ex_int_brief.png", "Exhibit: interface summary of R2",
                   {"R2# show ip interface brief",
                    "Interface            IP-Address    OK? Method Status                 Protocol",
                    "GigabitEthernet0/0   192.168.1.1   YES manual up                     up",
                    "GigabitEthernet0/1   192.168.2.1   YES manual administratively down  down",
                    "Serial0/0/0          10.0.0.1      YES manual up                     down",
                    "Serial0/0/1          unassigned    YES unset  down                   down",
                    "Loopback0            2.2.2.2       YES manual up                     up"});

    consoleExhibit("ex_mac_table.png", "Exhibit: MAC address table of SW1",
                   {"SW1# show mac address-table",
                    "Vlan    Mac Address       Type        Ports",
                    "----    --------------    --------    -----",
                    "  10    0050.7966.6800    DYNAMIC     Fa0/1",
                    "  10    0050.7966.6801    DYNAMIC     Fa0/2",
                    "  20    0050.7966.6802    DYNAMIC     Fa0/3",
                    "  10    00d0.bc4a.1201    DYNAMIC     Gi0/1",
                    "  20    00d0.bc4a.1201    DYNAMIC     Gi0/1",
                    "Total Mac Addresses for this criterion: 5"});

    consoleExhibit("ex_host_config.png", "Exhibit: network settings of host PC-7",
                   {"PC-7$ show network settings",
                    "  Interface . . . . . . : eth0",
                    "  Physical address  . . : 00-1A-2B-3C-4D-5E",
                    "  IPv4 address  . . . . : 192.168.10.130",
                    "  Subnet mask . . . . . : 255.255.255.128",
                    "  Default gateway . . . : 192.168.10.1",
                    "  DNS server  . . . . . : 192.168.10.10",
                    "  DHCP enabled  . . . . : No"});

    consoleExhibit("ex_traceroute.png", "Exhibit: trace from host 10.10.1.50",
                   {"host$ traceroute 198.51.100.20",
                    "traceroute to 198.51.100.20, 30 hops max",
                    " 1  10.10.1.1     1.1 ms   1.0 ms   1.2 ms",
                    " 2  10.10.2.2     2.3 ms   2.1 ms   2.2 ms",
                    " 3  10.10.3.3     3.0 ms   3.2 ms   3.1 ms",
                    " 4  10.10.2.2     4.1 ms   4.4 ms   4.0 ms",
                    " 5  10.10.3.3     5.2 ms   5.0 ms   5.3 ms",
                    " 6  10.10.2.2     6.1 ms   6.3 ms   6.2 ms",
                    " 7  10.10.3.3     7.0 ms   7.4 ms   7.1 ms",
                    "    ... (continues until the hop limit)"});

    consoleExhibit("ex_acl.png", "Exhibit: access list applied inbound on R1 Gi0/1 (LAN 192.168.5.0/24)",
                   {"R1# show access-lists",
                    "Extended IP access list 110",
                    "    10 deny   tcp 192.168.5.0 0.0.0.255 any eq 23",
                    "    20 permit tcp 192.168.5.0 0.0.0.255 host 10.0.0.10 eq 80",
                    "    30 permit icmp any any echo",
                    "    40 permit udp any any eq 53",
                    "",
                    "R1# show running-config interface gigabitethernet0/1",
                    "interface GigabitEthernet0/1",
                    " ip address 192.168.5.1 255.255.255.0",
                    " ip access-group 110 in"});

    consoleExhibit("ex_vlan_brief.png", "Exhibit: VLANs of SW2",
                   {"SW2# show vlan brief",
                    "VLAN Name        Status    Ports",
                    "---- ----------- --------- ------------------------------",
                    "1    default     active    Fa0/9, Fa0/10, Fa0/11, Fa0/12",
                    "10   Sales       active    Fa0/1, Fa0/2, Fa0/3, Fa0/4",
                    "20   Engineering active    Fa0/5, Fa0/6, Fa0/7, Fa0/8",
                    "99   Management  active",
                    "",
                    "SW2# show interfaces trunk",
                    "Port    Mode  Encapsulation  Status    Native vlan",
                    "Gi0/1   on    802.1q         trunking  99"});

    consoleExhibit("ex_ospf_neighbors.png", "Exhibit: OSPF neighbors of R3",
                   {"R3# show ip ospf neighbor",
                    "Neighbor ID   Pri  State          Dead Time  Address     Interface",
                    "1.1.1.1         1  FULL/DR        00:00:35   10.0.0.1    Gi0/0",
                    "2.2.2.2         1  FULL/BDR       00:00:33   10.0.0.2    Gi0/0",
                    "4.4.4.4         1  2WAY/DROTHER   00:00:38   10.0.0.4    Gi0/0",
                    "5.5.5.5         0  EXSTART/-      00:00:31   10.0.5.2    Gi0/1"});

    consoleExhibit("ex_nat.png", "Exhibit: address translations on the edge router",
                   {"Edge# show ip nat translations",
                    "Pro  Inside global       Inside local         Outside local       Outside global",
                    "tcp  203.0.113.5:1025    192.168.1.10:51000   198.51.100.7:443    198.51.100.7:443",
                    "tcp  203.0.113.5:1026    192.168.1.11:51002   198.51.100.7:443    198.51.100.7:443",
                    "tcp  203.0.113.5:1027    192.168.1.12:49822   192.0.2.80:80       192.0.2.80:80",
                    "",
                    "Edge# show running-config | include nat",
                    "ip nat inside source list 1 interface Serial0/0/0 overload"});

    consoleExhibit("ex_int_counters.png", "Exhibit: interface Fa0/12 of SW4 (link to SW5)",
                   {"SW4# show interfaces fastethernet0/12",
                    "FastEthernet0/12 is up, line protocol is up",
                    "  Hardware is Fast Ethernet, address is 0019.e8a2.310c",
                    "  Half-duplex, 100Mb/s, media type is 10/100BaseTX",
                    "  5 minute input rate 2210000 bits/sec, 310 packets/sec",
                    "     182344 packets input, 98003321 bytes",
                    "     0 input errors, 0 CRC, 0 frame, 0 overrun",
                    "     170021 packets output, 88120044 bytes",
                    "     0 output errors, 3211 collisions",
                    "     1523 late collision, 0 deferred"});

    consoleExhibit("ex_ipv6_int.png", "Exhibit: IPv6 addresses of R4",
                   {"R4# show ipv6 interface brief",
                    "GigabitEthernet0/0     [up/up]",
                    "    FE80::2A0:CFF:FE12:3456",
                    "    2001:DB8:ACAD:1::1",
                    "GigabitEthernet0/1     [up/up]",
                    "    FE80::2A0:CFF:FE12:3457",
                    "    2001:DB8:ACAD:2::1",
                    "Loopback0              [up/up]",
                    "    FE80::2A0:CFF:FE12:3458",
                    "    2001:DB8:FFFF::4"});

    consoleExhibit("ex_arp_table.png", "Exhibit: ARP cache of host 192.168.1.50",
                   {"host$ arp -a",
                    "Interface: 192.168.1.50",
                    "  Internet Address    Physical Address     Type",
                    "  192.168.1.1         a4-5e-60-11-22-33    dynamic",
                    "  192.168.1.20        00-50-56-c0-00-08    dynamic",
                    "  192.168.1.66        a4-5e-60-11-22-33    dynamic",
                    "  192.168.1.255       ff-ff-ff-ff-ff-ff    static"});

    consoleExhibit("ex_port_security.png", "Exhibit: port security on SW3 Fa0/3",
                   {"SW3# show port-security interface fastethernet0/3",
                    "Port Security              : Enabled",
                    "Port Status                : Secure-shutdown",
                    "Violation Mode             : Shutdown",
                    "Maximum MAC Addresses      : 1",
                    "Total MAC Addresses        : 1",
                    "Sticky MAC Addresses       : 1",
                    "Last Source Address:Vlan   : 0050.7966.68ab:10",
                    "Security Violation Count   : 1"});

    consoleExhibit("ex_trunk.png", "Exhibit: the two ends of the link between SW1 and SW2",
                   {"SW1# show interfaces trunk",
                    "Port    Mode  Encapsulation  Status    Native vlan",
                    "Gi0/1   on    802.1q         trunking  1",
                    "Port    Vlans allowed on trunk",
                    "Gi0/1   1-4094",
                    "",
                    "SW2# show interfaces trunk",
                    "Port    Mode  Encapsulation  Status    Native vlan",
                    "Gi0/2   on    802.1q         trunking  99",
                    "Port    Vlans allowed on trunk",
                    "Gi0/2   10,20,99"});

    consoleExhibit("ex_syslog.png", "Exhibit: messages received by the syslog server",
                   {"Jun 12 10:01:22 R1 sev=5 Interface Gi0/1 changed state to up",
                    "Jun 12 10:03:47 R1 sev=3 Interface Serial0/0/0 changed state to down",
                    "Jun 12 10:03:49 R1 sev=5 OSPF neighbor 10.0.0.2 went from FULL to DOWN",
                    "Jun 12 10:05:02 SW2 sev=4 Port Fa0/3 security violation, MAC 0050.7966.68ab",
                    "Jun 12 10:06:15 R1 sev=6 Configured from console by admin",
                    "Jun 12 10:09:58 SW2 sev=2 Fan 2 failure, temperature rising"});

    consoleExhibit("ex_dhcp_bindings.png", "Exhibit: DHCP pool status on R5",
                   {"R5# show ip dhcp pool",
                    "Pool LAN10 :",
                    " Total addresses                : 14",
                    " Leased addresses               : 14",
                    " Excluded addresses             : 0",
                    " Network 192.168.10.0 / 255.255.255.240",
                    "",
                    "R5# show ip dhcp conflict",
                    "IP address        Detection method   Detection time",
                    "(none)"});
}

// ---------------------------------------------------------------------------------------------
// Exhibits: diagrams.

void drawLanTopology()
{
    QImage img = canvas(640, 280);
    QPainter p;
    begin(p, img);
    text(p, QRectF(0, 4, 640, 20), "Exhibit: two sites joined by a point-to-point link", 12, true);
    const QPointF r1(230, 110), r2(410, 110), sw1(110, 170), sw2(530, 170);
    const QPointF pca(50, 235), pcb(170, 235), srv(530, 240);
    line(p, r1, r2);
    line(p, r1, sw1);
    line(p, r2, sw2);
    line(p, sw1, pca);
    line(p, sw1, pcb);
    line(p, sw2, srv);
    router(p, r1, "R1");
    router(p, r2, "R2");
    switchIcon(p, sw1, "SW1");
    switchIcon(p, sw2, "SW2");
    pc(p, pca);
    pc(p, pcb);
    server(p, srv);
    text(p, QRectF(262, 116, 116, 18), "10.0.0.0/30", 11, false);
    text(p, QRectF(254, 90, 70, 16), "Gi0/1 .1", 10, false, Qt::AlignLeft, kMuted);
    text(p, QRectF(318, 90, 70, 16), ".2 Gi0/1", 10, false, Qt::AlignRight, kMuted);
    text(p, QRectF(90, 70, 120, 32), "Gi0/0\n192.168.1.1/24", 10, false, Qt::AlignRight, kMuted);
    text(p, QRectF(432, 70, 120, 32), "Gi0/0\n172.16.5.1/24", 10, false, Qt::AlignLeft, kMuted);
    text(p, QRectF(0, 252, 100, 28), "PC-A\n192.168.1.10", 10, true);
    text(p, QRectF(120, 252, 100, 28), "PC-B\n192.168.1.20", 10, true);
    text(p, QRectF(420, 222, 90, 40), "Server\n172.16.5.10", 10, true, Qt::AlignRight);
    p.end();
    save(img, "ex_lan_topology.png");
}

void drawStp()
{
    QImage img = canvas(600, 300);
    QPainter p;
    begin(p, img);
    text(p, QRectF(0, 4, 600, 20), "Exhibit: three switches, all links 1 Gbit/s (port cost 4)", 12, true);
    const QPointF s1(120, 230), s2(300, 80), s3(480, 230);
    line(p, s1, s2);
    line(p, s2, s3);
    line(p, s1, s3);
    switchIcon(p, s1);
    switchIcon(p, s2);
    switchIcon(p, s3);
    text(p, QRectF(10, 252, 230, 44), "SW1  priority 32768\nMAC 0011.1111.1111", 11, true);
    text(p, QRectF(330, 60, 260, 44), "SW2  priority 4096\nMAC 0022.2222.2222", 11, true, Qt::AlignLeft);
    text(p, QRectF(360, 252, 230, 44), "SW3  priority 32768\nMAC 0003.3333.3333", 11, true);
    text(p, QRectF(100, 176, 60, 16), "Gi0/1", 10, false, Qt::AlignRight, kMuted);
    text(p, QRectF(150, 236, 60, 16), "Gi0/2", 10, false, Qt::AlignLeft, kMuted);
    text(p, QRectF(442, 176, 60, 16), "Gi0/2", 10, false, Qt::AlignLeft, kMuted);
    text(p, QRectF(390, 236, 60, 16), "Gi0/1", 10, false, Qt::AlignRight, kMuted);
    text(p, QRectF(214, 96, 60, 16), "Gi0/1", 10, false, Qt::AlignRight, kMuted);
    text(p, QRectF(326, 96, 60, 16), "Gi0/2", 10, false, Qt::AlignLeft, kMuted);
    p.end();
    save(img, "ex_stp.png");
}

void drawWifiChannels()
{
    QImage img = canvas(620, 230);
    QPainter p;
    begin(p, img);
    text(p, QRectF(0, 4, 620, 20), "Exhibit: 2.4 GHz channels (22 MHz wide, 5 MHz apart)", 12, true);
    const qreal x0 = 100, step = 40, baseY = 180;
    line(p, QPointF(10, baseY), QPointF(610, baseY), kInk, 1.5);
    for (int ch = 1; ch <= 11; ++ch) {
        const qreal cx = x0 + (ch - 1) * step;
        const bool nonOverlap = ch == 1 || ch == 6 || ch == 11;
        QColor c = nonOverlap ? QColor(40, 120, 200) : QColor(175, 182, 192);
        p.setPen(QPen(c, nonOverlap ? 2.5 : 1.2));
        p.drawArc(QRectF(cx - 88, baseY - 110, 176, 220), 0, 180 * 16);
        text(p, QRectF(cx - 15, baseY + 4, 30, 16), QString::number(ch), 11, nonOverlap);
    }
    text(p, QRectF(0, baseY + 24, 620, 18), "Channel", 11, false, Qt::AlignCenter, kMuted);
    p.end();
    save(img, "ex_wifi_channels.png");
}

void drawWlanSettings()
{
    QImage img = canvas(420, 250, kPanel);
    QPainter p;
    begin(p, img);
    p.fillRect(QRect(0, 0, 420, 28), QColor(52, 64, 84));
    text(p, QRectF(12, 0, 400, 28), "Exhibit: wireless settings of AP-2", 12, true,
         Qt::AlignLeft | Qt::AlignVCenter, Qt::white);
    const QStringList keys = {"Network name (SSID)", "Band", "Channel", "Channel width", "Security mode",
                              "Encryption", "Broadcast SSID"};
    const QStringList vals = {"Staff", "2.4 GHz", "6", "40 MHz", "WPA2-Personal", "TKIP", "Enabled"};
    for (int i = 0; i < keys.size(); ++i) {
        const int y = 40 + i * 29;
        text(p, QRectF(16, y, 180, 24), keys[i], 12, false, Qt::AlignLeft | Qt::AlignVCenter);
        p.setPen(QPen(QColor(180, 188, 200), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(205, y + 1, 190, 22));
        p.setBrush(Qt::NoBrush);
        text(p, QRectF(212, y, 180, 24), vals[i], 12, true, Qt::AlignLeft | Qt::AlignVCenter);
    }
    p.end();
    save(img, "ex_wlan_settings.png");
}

void drawDhcpRelay()
{
    QImage img = canvas(620, 220);
    QPainter p;
    begin(p, img);
    text(p, QRectF(0, 4, 620, 20), "Exhibit: clients in VLAN 10 and the central DHCP server", 12, true);
    const QPointF c1(60, 90), c2(60, 170), sw(170, 130), r1(320, 130), r2(470, 130), srv(570, 130);
    line(p, c1, sw);
    line(p, c2, sw);
    line(p, sw, r1);
    line(p, r1, r2);
    line(p, r2, srv);
    pc(p, c1);
    pc(p, c2);
    switchIcon(p, sw, "SW1");
    router(p, r1, "R1");
    router(p, r2, "R2");
    server(p, srv);
    text(p, QRectF(190, 86, 130, 30), "Gi0/1\n192.168.10.1/24", 10, false, Qt::AlignRight, kMuted);
    text(p, QRectF(345, 100, 110, 16), "10.1.1.0/30", 10, false, Qt::AlignCenter, kMuted);
    text(p, QRectF(520, 160, 100, 40), "DHCP server\n10.5.5.5", 10, true);
    text(p, QRectF(10, 195, 160, 20), "Clients: VLAN 10", 10, true, Qt::AlignLeft);
    p.end();
    save(img, "ex_dhcp_relay.png");
}

void drawWanHubSpoke()
{
    QImage img = canvas(560, 280);
    QPainter p;
    begin(p, img);
    text(p, QRectF(0, 4, 560, 20), "Exhibit: company WAN", 12, true);
    const QPointF hq(280, 140);
    const QPointF b[4] = {QPointF(90, 70), QPointF(470, 70), QPointF(90, 220), QPointF(470, 220)};
    const char* names[4] = {"Branch-1", "Branch-2", "Branch-3", "Branch-4"};
    for (const QPointF& pt : b)
        line(p, hq, pt);
    router(p, hq, "HQ");
    for (int i = 0; i < 4; ++i)
        router(p, b[i], names[i]);
    text(p, QRectF(160, 255, 240, 20), "Each branch has one leased line to HQ", 11, false, Qt::AlignCenter, kMuted);
    p.end();
    save(img, "ex_wan_hub.png");
}

void drawVlsm()
{
    QImage img = canvas(520, 240, kPanel);
    QPainter p;
    begin(p, img);
    p.fillRect(QRect(0, 0, 520, 28), QColor(52, 64, 84));
    text(p, QRectF(12, 0, 500, 28), "Exhibit: address plan for block 192.168.50.0/24", 12, true,
         Qt::AlignLeft | Qt::AlignVCenter, Qt::white);
    const QStringList seg = {"Segment", "LAN-A (Staff)", "LAN-B (Lab)", "LAN-C (Guests)", "WAN-1 (R1-R2)",
                             "WAN-2 (R1-R3)"};
    const QStringList need = {"Hosts needed", "100", "50", "20", "2", "2"};
    for (int i = 0; i < seg.size(); ++i) {
        const int y = 38 + i * 32;
        const bool head = i == 0;
        if (!head) {
            p.fillRect(QRect(12, y, 496, 28), i % 2 ? Qt::white : QColor(236, 240, 245));
        }
        text(p, QRectF(24, y, 250, 28), seg[i], 12, head, Qt::AlignLeft | Qt::AlignVCenter);
        text(p, QRectF(290, y, 200, 28), need[i], 12, head, Qt::AlignLeft | Qt::AlignVCenter);
    }
    p.end();
    save(img, "ex_vlsm.png");
}

void drawFrame()
{
    QImage img = canvas(640, 150);
    QPainter p;
    begin(p, img);
    text(p, QRectF(0, 4, 640, 20), "Exhibit: Ethernet II frame (sizes in bytes)", 12, true);
    const QStringList f = {"Preamble + SFD", "Destination MAC", "Source MAC", "Type", "Payload", "FCS"};
    const QStringList s = {"8", "6", "6", "2", "46-1500", "4"};
    const int widths[6] = {110, 120, 110, 60, 150, 60};
    const QColor cols[6] = {QColor(225, 230, 238), QColor(205, 228, 250), QColor(205, 228, 250),
                            QColor(250, 232, 200), QColor(222, 240, 214), QColor(246, 214, 214)};
    int x = 15;
    for (int i = 0; i < 6; ++i) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(cols[i]);
        p.drawRect(QRectF(x, 50, widths[i], 50));
        p.setBrush(Qt::NoBrush);
        text(p, QRectF(x + 2, 50, widths[i] - 4, 50), f[i], 11, true);
        text(p, QRectF(x, 104, widths[i], 18), s[i], 11, false, Qt::AlignCenter, kMuted);
        x += widths[i];
    }
    p.end();
    save(img, "ex_frame.png");
}

void drawFirewallZones()
{
    QImage img = canvas(600, 260);
    QPainter p;
    begin(p, img);
    text(p, QRectF(0, 4, 600, 20), "Exhibit: perimeter design", 12, true);
    const QPointF inet(90, 130), fw(270, 130), inside(470, 80), dmz(470, 200);
    line(p, inet + QPointF(50, 0), fw);
    line(p, fw, inside);
    line(p, fw, dmz);
    cloud(p, inet, 130, 80, "Internet");
    firewall(p, fw, "FW1");
    p.setPen(QPen(QColor(150, 160, 175), 1, Qt::DashLine));
    p.drawRoundedRect(QRectF(390, 40, 190, 80), 8, 8);
    p.drawRoundedRect(QRectF(390, 160, 190, 80), 8, 8);
    text(p, QRectF(395, 42, 180, 16), "Zone A: 10.10.0.0/16", 10, true, Qt::AlignLeft);
    text(p, QRectF(395, 162, 180, 16), "Zone B: 172.30.1.0/24", 10, true, Qt::AlignLeft);
    pc(p, inside + QPointF(-30, 10));
    pc(p, inside + QPointF(30, 10));
    server(p, dmz + QPointF(-30, 8));
    server(p, dmz + QPointF(30, 8));
    text(p, QRectF(290, 80, 80, 16), "inside", 10, false, Qt::AlignLeft, kMuted);
    text(p, QRectF(290, 170, 80, 16), "dmz", 10, false, Qt::AlignLeft, kMuted);
    text(p, QRectF(165, 108, 70, 16), "outside", 10, false, Qt::AlignCenter, kMuted);
    p.end();
    save(img, "ex_firewall_zones.png");
}

void drawCablePinout()
{
    QImage img = canvas(560, 300);
    QPainter p;
    begin(p, img);
    text(p, QRectF(0, 4, 560, 20), "Exhibit: RJ-45 pin assignments", 12, true);
    const QStringList a = {"white/green", "green", "white/orange", "blue", "white/blue", "orange", "white/brown",
                           "brown"};
    const QStringList b = {"white/orange", "orange", "white/green", "blue", "white/blue", "green", "white/brown",
                           "brown"};
    auto colourOf = [](const QString& name) {
        if (name.contains("green")) return QColor(40, 150, 70);
        if (name.contains("orange")) return QColor(235, 130, 30);
        if (name.contains("blue")) return QColor(40, 90, 200);
        return QColor(130, 80, 40);
    };
    text(p, QRectF(20, 32, 60, 20), "Pin", 12, true, Qt::AlignLeft);
    text(p, QRectF(90, 32, 200, 20), "Standard A", 12, true, Qt::AlignLeft);
    text(p, QRectF(320, 32, 200, 20), "Standard B", 12, true, Qt::AlignLeft);
    for (int i = 0; i < 8; ++i) {
        const int y = 60 + i * 28;
        text(p, QRectF(24, y, 40, 24), QString::number(i + 1), 12, true, Qt::AlignLeft | Qt::AlignVCenter);
        const QStringList* cols[2] = {&a, &b};
        for (int s = 0; s < 2; ++s) {
            const int x = s == 0 ? 90 : 320;
            const QString& name = (*cols[s])[i];
            const QColor c = colourOf(name);
            p.setPen(Qt::NoPen);
            p.setBrush(name.startsWith("white") ? QColor(250, 250, 250) : c);
            p.drawRect(QRectF(x, y + 5, 40, 14));
            if (name.startsWith("white")) {
                p.setBrush(c);
                for (int k = 0; k < 4; ++k)
                    p.drawRect(QRectF(x + 2 + k * 10, y + 5, 5, 14));
            }
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(kMuted, 1));
            p.drawRect(QRectF(x, y + 5, 40, 14));
            text(p, QRectF(x + 50, y, 150, 24), name, 12, false, Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    p.end();
    save(img, "ex_cable_pinout.png");
}

void drawOspfAreas()
{
    QImage img = canvas(620, 240);
    QPainter p;
    begin(p, img);
    text(p, QRectF(0, 4, 620, 20), "Exhibit: OSPF areas", 12, true);
    p.setPen(QPen(QColor(120, 150, 190), 1.5, Qt::DashLine));
    p.setBrush(QColor(232, 241, 252));
    p.drawEllipse(QRectF(20, 50, 260, 160));
    p.setBrush(QColor(236, 248, 236));
    p.drawEllipse(QRectF(340, 50, 260, 160));
    p.setBrush(Qt::NoBrush);
    text(p, QRectF(40, 60, 220, 18), "Area 0", 12, true);
    text(p, QRectF(360, 60, 220, 18), "Area 1", 12, true);
    const QPointF ra(100, 140), rb(310, 130), rc(500, 140);
    line(p, ra, rb);
    line(p, rb, rc);
    router(p, ra, "RA");
    router(p, rb, "RB");
    router(p, rc, "RC");
    text(p, QRectF(250, 175, 120, 30), "Gi0/0 in area 0\nGi0/1 in area 1", 10, false, Qt::AlignCenter, kMuted);
    p.end();
    save(img, "ex_ospf_areas.png");
}

// ---------------------------------------------------------------------------------------------
// Testlet scenario pictures.

void drawBranchScenario()
{
    QImage img = canvas(520, 170);
    QPainter p;
    begin(p, img);
    const QPointF hq(70, 80), br(270, 80), sw(400, 80), pcs(490, 50), pcs2(490, 115);
    line(p, hq, br);
    line(p, br, sw);
    line(p, sw, pcs);
    line(p, sw, pcs2);
    router(p, hq, "HQ");
    router(p, br, "BR1");
    switchIcon(p, sw, "SW-BR");
    pc(p, pcs);
    pc(p, pcs2);
    text(p, QRectF(95, 40, 150, 30), "WAN 10.255.0.0/30\nHQ .1   BR1 .2", 10, false, Qt::AlignCenter, kMuted);
    text(p, QRectF(290, 120, 120, 40), "LAN\n172.20.8.0/22", 10, true, Qt::AlignCenter);
    text(p, QRectF(440, 140, 80, 20), "350 hosts", 10, false, Qt::AlignCenter, kMuted);
    p.end();
    save(img, "tl_branch.png");
}

void drawCampusScenario()
{
    QImage img = canvas(540, 200);
    QPainter p;
    begin(p, img);
    const QPointF core(270, 35), a1(140, 105), a2(400, 105), r(470, 35);
    const QPointF pcs[4] = {QPointF(80, 160), QPointF(200, 160), QPointF(340, 160), QPointF(460, 160)};
    line(p, core, a1);
    line(p, core, a2);
    line(p, core, r);
    line(p, a1, pcs[0]);
    line(p, a1, pcs[1]);
    line(p, a2, pcs[2]);
    line(p, a2, pcs[3]);
    switchIcon(p, core, "CORE");
    switchIcon(p, a1);
    switchIcon(p, a2);
    text(p, QRectF(20, 97, 90, 16), "ACC-1", 11, true, Qt::AlignRight);
    text(p, QRectF(430, 97, 90, 16), "ACC-2", 11, true, Qt::AlignLeft);
    router(p, r, "GW");
    for (const QPointF& c : pcs)
        pc(p, c);
    text(p, QRectF(30, 180, 100, 16), "VLAN 10", 10, true);
    text(p, QRectF(150, 180, 100, 16), "VLAN 20", 10, true);
    text(p, QRectF(290, 180, 100, 16), "VLAN 10", 10, true);
    text(p, QRectF(410, 180, 100, 16), "VLAN 20", 10, true);
    text(p, QRectF(150, 52, 90, 20), "trunk", 10, false, Qt::AlignCenter, kMuted);
    text(p, QRectF(305, 52, 90, 20), "trunk", 10, false, Qt::AlignCenter, kMuted);
    p.end();
    save(img, "tl_campus.png");
}

// ---------------------------------------------------------------------------------------------
// Drag-and-drop onto a picture: the targets are the zones.

void drawDt1Osi()
{
    const QString name = "dt1_osi.png";
    QImage img = canvas(520, 180);
    QPainter p;
    begin(p, img);
    const QStringList layers = {"Application / Presentation / Session", "Transport", "Network", "Data link",
                                "Physical"};
    for (int i = 0; i < layers.size(); ++i) {
        const int y = 12 + i * 32;
        p.setPen(QPen(kRouter.darker(120), 1));
        p.setBrush(QColor(214, 230, 246));
        p.drawRect(QRectF(16, y, 270, 28));
        p.setBrush(Qt::NoBrush);
        text(p, QRectF(22, y, 260, 28), layers[i], 12, true, Qt::AlignLeft | Qt::AlignVCenter);
        arrow(p, QPointF(292, y + 14), QPointF(324, y + 14), kMuted, 1.5);
        zone(p, name, "target", QRect(330, y + 2, 150, 24));
    }
    p.end();
    save(img, name);
}

void drawDt1Devices()
{
    const QString name = "dt1_devices.png";
    QImage img = canvas(620, 170);
    QPainter p;
    begin(p, img);
    const qreal xs[4] = {80, 230, 380, 530};
    const qreal y = 60;
    line(p, QPointF(0, y), QPointF(xs[0], y));
    text(p, QRectF(2, y - 22, 50, 16), "to ISP", 10, false, Qt::AlignLeft, kMuted);
    for (int i = 0; i < 3; ++i)
        line(p, QPointF(xs[i], y), QPointF(xs[i + 1], y));
    router(p, QPointF(xs[0], y));
    firewall(p, QPointF(xs[1], y));
    switchIcon(p, QPointF(xs[2], y));
    accessPoint(p, QPointF(xs[3], y));
    for (int i = 0; i < 4; ++i)
        zone(p, name, "target", QRect(int(xs[i]) - 65, 110, 130, 24));
    p.end();
    save(img, name);
}

void drawDt1Handshake()
{
    const QString name = "dt1_handshake.png";
    QImage img = canvas(560, 190);
    QPainter p;
    begin(p, img);
    const qreal cx = 110, sx = 450;
    text(p, QRectF(cx - 60, 6, 120, 18), "Client", 12, true);
    text(p, QRectF(sx - 60, 6, 120, 18), "Server", 12, true);
    line(p, QPointF(cx, 28), QPointF(cx, 180), kMuted, 2);
    line(p, QPointF(sx, 28), QPointF(sx, 180), kMuted, 2);
    const qreal ys[3] = {70, 115, 160};
    arrow(p, QPointF(cx, ys[0] - 8), QPointF(sx, ys[0] + 8), kInk, 2);
    arrow(p, QPointF(sx, ys[1] - 8), QPointF(cx, ys[1] + 8), kInk, 2);
    arrow(p, QPointF(cx, ys[2] - 8), QPointF(sx, ys[2] + 8), kInk, 2);
    for (int i = 0; i < 3; ++i)
        zone(p, name, "target", QRect(220, int(ys[i]) - 30, 120, 22));
    p.end();
    save(img, name);
}

void drawDt1Wan()
{
    const QString name = "dt1_wan.png";
    QImage img = canvas(640, 180);
    QPainter p;
    begin(p, img);
    auto node = [&](QPointF c) {
        p.setPen(QPen(kRouter.darker(140), 1.2));
        p.setBrush(kRouter);
        p.drawEllipse(c, 9, 9);
        p.setBrush(Qt::NoBrush);
    };
    const qreal cx[4] = {80, 240, 400, 560};
    // point-to-point
    line(p, QPointF(cx[0] - 40, 70), QPointF(cx[0] + 40, 70));
    node(QPointF(cx[0] - 40, 70));
    node(QPointF(cx[0] + 40, 70));
    // hub and spoke
    const QPointF hub(cx[1], 70);
    const QPointF spokes[4] = {QPointF(cx[1] - 50, 30), QPointF(cx[1] + 50, 30), QPointF(cx[1] - 50, 110),
                               QPointF(cx[1] + 50, 110)};
    for (const QPointF& s : spokes)
        line(p, hub, s);
    node(hub);
    for (const QPointF& s : spokes)
        node(s);
    // full mesh
    const QPointF full[4] = {QPointF(cx[2] - 45, 30), QPointF(cx[2] + 45, 30), QPointF(cx[2] - 45, 110),
                             QPointF(cx[2] + 45, 110)};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            line(p, full[i], full[j]);
    for (const QPointF& s : full)
        node(s);
    // partial mesh
    const QPointF part[4] = {QPointF(cx[3] - 45, 30), QPointF(cx[3] + 45, 30), QPointF(cx[3] - 45, 110),
                             QPointF(cx[3] + 45, 110)};
    line(p, part[0], part[1]);
    line(p, part[0], part[2]);
    line(p, part[1], part[3]);
    line(p, part[0], part[3]);
    for (const QPointF& s : part)
        node(s);
    for (int i = 0; i < 4; ++i)
        zone(p, name, "target", QRect(int(cx[i]) - 70, 140, 140, 24));
    p.end();
    save(img, name);
}

// ---------------------------------------------------------------------------------------------
// Fill-in boxes on a picture: the boxes are zones.

void drawF2Subnet()
{
    const QString name = "f2_subnet.png";
    QImage img = canvas(560, 200);
    QPainter p;
    begin(p, img);
    const QStringList rows = {"Network address", "First usable host", "Last usable host", "Broadcast address"};
    for (int i = 0; i < rows.size(); ++i) {
        const int y = 30 + i * 40;
        text(p, QRectF(20, y, 200, 25), rows[i], 12, true, Qt::AlignLeft | Qt::AlignVCenter);
        zone(p, name, "box", QRect(210, y, 150, 25));
    }
    pc(p, QPointF(470, 80));
    text(p, QRectF(390, 100, 160, 40), "Host\n192.168.10.77/26", 11, true);
    p.end();
    save(img, name);
}

void drawF2Ports()
{
    const QString name = "f2_ports.png";
    QImage img = canvas(440, 210);
    QPainter p;
    begin(p, img);
    text(p, QRectF(20, 8, 200, 22), "Service", 12, true, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRectF(230, 8, 180, 22), "Default port", 12, true, Qt::AlignLeft | Qt::AlignVCenter);
    line(p, QPointF(16, 34), QPointF(420, 34), kMuted, 1);
    const QStringList svc = {"SSH (secure remote login)", "DNS (name queries)", "HTTPS (secure web)",
                             "SMTP (mail transfer)"};
    for (int i = 0; i < svc.size(); ++i) {
        const int y = 44 + i * 40;
        text(p, QRectF(20, y, 210, 25), svc[i], 12, false, Qt::AlignLeft | Qt::AlignVCenter);
        zone(p, name, "box", QRect(240, y, 100, 25));
    }
    p.end();
    save(img, name);
}

void drawF2Gateway()
{
    const QString name = "f2_gateway.png";
    QImage img = canvas(640, 240);
    QPainter p;
    begin(p, img);
    const QPointF pca(70, 60), sw1(190, 60), r1(320, 60), sw2(450, 60), pcb(570, 60);
    line(p, pca, sw1);
    line(p, sw1, r1);
    line(p, r1, sw2);
    line(p, sw2, pcb);
    pc(p, pca, "PC-A");
    switchIcon(p, sw1);
    router(p, r1, "R1");
    switchIcon(p, sw2);
    pc(p, pcb, "PC-B");
    text(p, QRectF(220, 20, 90, 30), "Gi0/0\n10.1.1.1/24", 10, false, Qt::AlignRight, kMuted);
    text(p, QRectF(332, 20, 110, 30), "Gi0/1\n172.16.0.254/16", 10, false, Qt::AlignLeft, kMuted);
    // PC-A settings
    text(p, QRectF(10, 110, 100, 22), "IP address", 11, false, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRectF(110, 110, 140, 22), "10.1.1.50", 11, true, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRectF(10, 140, 100, 22), "Subnet mask", 11, false, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRectF(110, 140, 140, 22), "255.255.255.0", 11, true, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRectF(10, 172, 100, 22), "Gateway", 11, false, Qt::AlignLeft | Qt::AlignVCenter);
    zone(p, name, "box", QRect(110, 170, 130, 25));
    // PC-B settings
    text(p, QRectF(380, 110, 100, 22), "IP address", 11, false, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRectF(480, 110, 150, 22), "172.16.3.9", 11, true, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRectF(380, 140, 100, 22), "Subnet mask", 11, false, Qt::AlignLeft | Qt::AlignVCenter);
    zone(p, name, "box", QRect(480, 138, 130, 25));
    text(p, QRectF(380, 172, 100, 22), "Gateway", 11, false, Qt::AlignLeft | Qt::AlignVCenter);
    zone(p, name, "box", QRect(480, 170, 130, 25));
    p.end();
    save(img, name);
}

void drawF2Binary()
{
    const QString name = "f2_binary.png";
    QImage img = canvas(420, 200);
    QPainter p;
    begin(p, img);
    text(p, QRectF(20, 6, 380, 22), "Binary octet  =  decimal value", 12, true, Qt::AlignLeft | Qt::AlignVCenter);
    const QStringList bits = {"11000000", "10101000", "00001010", "11111111"};
    for (int i = 0; i < bits.size(); ++i) {
        const int y = 40 + i * 38;
        p.setFont(mono(14));
        p.setPen(kInk);
        p.drawText(QRectF(24, y, 150, 25), Qt::AlignLeft | Qt::AlignVCenter, bits[i]);
        text(p, QRectF(170, y, 30, 25), "=", 14, true);
        zone(p, name, "box", QRect(210, y, 90, 25));
    }
    p.end();
    save(img, name);
}

// ---------------------------------------------------------------------------------------------
// Hotspot pictures: the hot zone is printed as a layout line; nothing marks it in the picture.

void drawHsRouterBack()
{
    const QString name = "hs_router_back.png";
    QImage img = canvas(560, 170);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(60, 66, 76), 2));
    p.setBrush(QColor(198, 204, 212));
    p.drawRoundedRect(QRectF(10, 30, 540, 120), 8, 8);
    p.setBrush(Qt::NoBrush);
    auto port = [&](QRect r, const QString& caption, QColor c) {
        p.setPen(QPen(QColor(40, 40, 40), 1.5));
        p.setBrush(c);
        p.drawRect(r);
        p.setBrush(QColor(30, 30, 30));
        p.drawRect(r.adjusted(6, 8, -6, -4));
        p.setBrush(Qt::NoBrush);
        text(p, QRectF(r.center().x() - 45, r.top() - 22, 90, 18), caption, 10, true);
    };
    // power inlet
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(QColor(30, 30, 30));
    p.drawRoundedRect(QRectF(26, 74, 40, 34), 4, 4);
    p.setBrush(Qt::NoBrush);
    text(p, QRectF(16, 52, 60, 18), "POWER", 10, true);
    port(QRect(110, 80, 40, 30), "CONSOLE", QColor(120, 170, 225));
    port(QRect(175, 80, 40, 30), "AUX", QColor(200, 200, 200));
    port(QRect(240, 84, 24, 16), "USB", QColor(200, 200, 200));
    port(QRect(295, 80, 40, 30), "GE 0/0", QColor(230, 230, 200));
    port(QRect(355, 80, 40, 30), "GE 0/1", QColor(230, 230, 200));
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(QColor(150, 160, 170));
    p.drawRoundedRect(QRectF(430, 78, 90, 34), 10, 10);
    p.setBrush(Qt::NoBrush);
    text(p, QRectF(420, 58, 110, 18), "SERIAL 0/0/0", 10, true);
    p.end();
    layout(name, "zone", QRect(106, 76, 48, 38));
    save(img, name);
}

void drawHsOsi()
{
    const QString name = "hs_osi.png";
    QImage img = canvas(420, 250);
    QPainter p;
    begin(p, img);
    const QStringList layers = {"7  Application", "6  Presentation", "5  Session", "4  Transport", "3  Network",
                                "2  Data link", "1  Physical"};
    for (int i = 0; i < layers.size(); ++i) {
        const int y = 10 + i * 33;
        p.setPen(QPen(kRouter.darker(130), 1));
        p.setBrush(QColor(200 + i * 6, 222, 245 - i * 6));
        p.drawRect(QRectF(60, y, 300, 30));
        p.setBrush(Qt::NoBrush);
        text(p, QRectF(70, y, 280, 30), layers[i], 13, true, Qt::AlignLeft | Qt::AlignVCenter);
    }
    p.end();
    layout(name, "zone-network", QRect(60, 10 + 4 * 33, 300, 30));
    layout(name, "zone-datalink", QRect(60, 10 + 5 * 33, 300, 30));
    layout(name, "zone-transport", QRect(60, 10 + 3 * 33, 300, 30));
    save(img, name);
}

void drawHsTopologyFault()
{
    const QString name = "hs_topology_fault.png";
    QImage img = canvas(620, 270);
    QPainter p;
    begin(p, img);
    const QPointF srv(560, 45), r1(310, 45), sw(310, 120);
    const QPointF pcs[4] = {QPointF(80, 200), QPointF(230, 200), QPointF(390, 200), QPointF(540, 200)};
    line(p, r1, srv);
    line(p, r1, sw);
    for (const QPointF& c : pcs)
        line(p, sw, c);
    server(p, srv);
    router(p, r1);
    switchIcon(p, sw, "SW1");
    text(p, QRectF(340, 20, 160, 30), "R1 Gi0/0\n192.168.1.1/24", 10, false, Qt::AlignLeft, kMuted);
    text(p, QRectF(490, 72, 120, 30), "Server\n10.20.0.5", 10, true);
    const QStringList ips = {"PC1\n192.168.1.11/24\ngw 192.168.1.1", "PC2\n192.168.1.12/24\ngw 192.168.1.1",
                             "PC3\n192.168.1.13/24\ngw 192.168.2.1", "PC4\n192.168.1.14/24\ngw 192.168.1.1"};
    for (int i = 0; i < 4; ++i) {
        pc(p, pcs[i]);
        text(p, QRectF(pcs[i].x() - 70, pcs[i].y() + 20, 140, 48), ips[i], 10, false, Qt::AlignHCenter | Qt::AlignTop);
    }
    p.end();
    layout(name, "zone", QRect(330, 178, 120, 90));
    save(img, name);
}

void drawHsWlanFloor()
{
    const QString name = "hs_wlan_floor.png";
    QImage img = canvas(600, 260);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(kInk, 3));
    p.drawRect(QRectF(20, 20, 560, 220));
    p.setPen(QPen(kMuted, 1.5));
    p.drawLine(QPointF(300, 20), QPointF(300, 100));
    p.drawLine(QPointF(300, 160), QPointF(300, 240));
    p.drawLine(QPointF(20, 130), QPointF(140, 130));
    p.drawLine(QPointF(460, 130), QPointF(580, 130));
    const QPointF aps[4] = {QPointF(120, 70), QPointF(470, 70), QPointF(470, 190), QPointF(140, 190)};
    const QStringList names = {"AP-1\nchannel 1", "AP-2\nchannel 6", "AP-3\nchannel 11", "AP-4\nchannel 3"};
    for (int i = 0; i < 4; ++i) {
        p.setPen(QPen(QColor(128, 78, 150, 90), 1, Qt::DashLine));
        p.drawEllipse(aps[i], 95, 70);
        accessPoint(p, aps[i]);
        text(p, QRectF(aps[i].x() - 60, aps[i].y() + 14, 120, 34), names[i], 10, true);
    }
    p.end();
    layout(name, "zone", QRect(80, 160, 120, 82));
    save(img, name);
}

// ---------------------------------------------------------------------------------------------
// Marks, marker, banner and icon.

// GIF without compression: every code is a literal, and a clear code comes often enough that
// the decoder's code width never grows. Qt reads GIF but cannot write it.
bool writeGif(const QImage& src, const QString& path)
{
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    std::vector<QRgb> palette{qRgba(255, 255, 255, 0)};  // index 0 is the transparent background
    std::vector<unsigned char> pixels;
    pixels.reserve(size_t(img.width()) * img.height());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (qAlpha(c) < 128) {
                pixels.push_back(0);
                continue;
            }
            const QRgb opaque = qRgb(qRed(c), qGreen(c), qBlue(c));
            size_t i = 1;
            while (i < palette.size() && palette[i] != opaque)
                ++i;
            if (i == palette.size()) {
                if (palette.size() == 16) {
                    std::fprintf(stderr, "drawpictures: %s needs more than 16 colours\n", qPrintable(path));
                    return false;
                }
                palette.push_back(opaque);
            }
            pixels.push_back((unsigned char)i);
        }
    palette.resize(16, qRgb(0, 0, 0));

    QByteArray out("GIF89a");
    auto u16 = [&](int v) {
        out.append(char(v & 0xff));
        out.append(char((v >> 8) & 0xff));
    };
    u16(img.width());
    u16(img.height());
    out.append(char(0xB3));  // global colour table of 16 entries, 4 bits of colour resolution
    out.append(char(0));
    out.append(char(0));
    for (QRgb c : palette) {
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    out.append("\x21\xF9\x04\x01\x00\x00\x00\x00", 8);  // index 0 transparent
    out.append(char(0x2C));
    u16(0);
    u16(0);
    u16(img.width());
    u16(img.height());
    out.append(char(0));
    const int minCodeSize = 4, clearCode = 16, endCode = 17, width = 5;
    out.append(char(minCodeSize));

    QByteArray data;
    quint32 bitBuf = 0;
    int bitCount = 0;
    auto putCode = [&](int code) {
        bitBuf |= quint32(code) << bitCount;
        bitCount += width;
        while (bitCount >= 8) {
            data.append(char(bitBuf & 0xff));
            bitBuf >>= 8;
            bitCount -= 8;
        }
    };
    int sinceClear = 0;
    putCode(clearCode);
    for (unsigned char px : pixels) {
        if (sinceClear == 10) {
            putCode(clearCode);
            sinceClear = 0;
        }
        putCode(px);
        ++sinceClear;
    }
    putCode(endCode);
    if (bitCount > 0)
        data.append(char(bitBuf & 0xff));
    for (int i = 0; i < data.size(); i += 255) {
        const int n = std::min<int>(255, int(data.size()) - i);
        out.append(char(n));
        out.append(data.mid(i, n));
    }
    out.append(char(0));
    out.append(char(0x3B));

    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size())
        return false;
    return true;
}

void drawMarks()
{
    // Answered: a green tick. Not answered: a red cross. No antialiasing keeps them within 16 colours.
    QImage tick(16, 16, QImage::Format_ARGB32);
    tick.fill(Qt::transparent);
    {
        QPainter p(&tick);
        p.setPen(QPen(QColor(20, 140, 40), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPolyline(QPolygonF({QPointF(2, 8), QPointF(6, 12), QPointF(14, 3)}));
    }
    QImage cross(16, 16, QImage::Format_ARGB32);
    cross.fill(Qt::transparent);
    {
        QPainter p(&cross);
        p.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::SquareCap));
        p.drawLine(3, 3, 12, 12);
        p.drawLine(12, 3, 3, 12);
    }
    if (!writeGif(tick, g_outDir + "/correct.gif") || !writeGif(cross, g_outDir + "/incorrect.gif")) {
        std::fprintf(stderr, "drawpictures: cannot write the review marks\n");
        ++g_failures;
    }

    // The hotspot marker: 24 x 24 pixels = 360 x 360 twips, its top-left corner is the click point.
    QImage marker = canvas(24, 24);
    {
        QPainter p;
        begin(p, marker);
        p.setPen(QPen(QColor(210, 30, 30), 2.5));
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.setBrush(QColor(210, 30, 30));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(9, 9, 6, 6));
        p.drawRect(QRectF(0, 0, 5, 5));
    }
    if (!marker.save(g_outDir + "/Imageicon.jpg", "JPG", 92)) {
        std::fprintf(stderr, "drawpictures: cannot write Imageicon.jpg\n");
        ++g_failures;
    }
}

void drawBanner()
{
    QImage img(761, 73, QImage::Format_RGB32);
    QPainter p;
    begin(p, img);
    QLinearGradient g(0, 0, 761, 0);
    g.setColorAt(0, QColor(18, 44, 78));
    g.setColorAt(1, QColor(36, 104, 150));
    p.fillRect(img.rect(), g);
    // A faint mesh of links and nodes on the right.
    const QPointF nodes[7] = {QPointF(520, 18), QPointF(580, 50), QPointF(640, 22), QPointF(690, 55),
                              QPointF(735, 20), QPointF(600, 8), QPointF(470, 52)};
    const int links[9][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {2, 4}, {0, 5}, {5, 2}, {6, 0}, {6, 1}};
    for (const auto& l : links)
        line(p, nodes[l[0]], nodes[l[1]], QColor(255, 255, 255, 70), 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    for (const QPointF& n : nodes)
        p.drawEllipse(n, 4, 4);
    p.setBrush(Qt::NoBrush);
    text(p, QRectF(24, 6, 400, 40), "Trivane", 30, true, Qt::AlignLeft | Qt::AlignVCenter, Qt::white);
    text(p, QRectF(26, 44, 500, 22), "Networking certification practice tests", 14, false,
         Qt::AlignLeft | Qt::AlignVCenter, QColor(200, 222, 240));
    p.end();
    save(img, "banner.png", false);
}

void drawIcon()
{
    QImage img(128, 128, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p;
    begin(p, img);
    QLinearGradient g(0, 0, 0, 128);
    g.setColorAt(0, QColor(36, 104, 150));
    g.setColorAt(1, QColor(18, 44, 78));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(4, 4, 120, 120), 24, 24);
    const QPointF a(64, 30), b(32, 92), c(96, 92);
    line(p, a, b, Qt::white, 6);
    line(p, b, c, Qt::white, 6);
    line(p, c, a, Qt::white, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 214, 90));
    for (const QPointF& n : {a, b, c})
        p.drawEllipse(n, 13, 13);
    p.end();
    if (!img.save(g_outDir + "/icon.png", "PNG", 0)) {
        std::fprintf(stderr, "drawpictures: cannot write icon.png\n");
        ++g_failures;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int at = args.indexOf("--out");
    if (at < 0 || at + 1 >= args.size()) {
        std::fprintf(stderr, "usage: drawpictures --out <folder>\n");
        return 2;
    }
    g_outDir = args[at + 1];
    if (!QDir().mkpath(g_outDir)) {
        std::fprintf(stderr, "drawpictures: cannot create %s\n", qPrintable(g_outDir));
        return 1;
    }

    drawConsoleExhibits();
    drawLanTopology();
    drawStp();
    drawWifiChannels();
    drawWlanSettings();
    drawDhcpRelay();
    drawWanHubSpoke();
    drawVlsm();
    drawFrame();
    drawFirewallZones();
    drawCablePinout();
    drawOspfAreas();
    drawBranchScenario();
    drawCampusScenario();
    drawDt1Osi();
    drawDt1Devices();
    drawDt1Handshake();
    drawDt1Wan();
    drawF2Subnet();
    drawF2Ports();
    drawF2Gateway();
    drawF2Binary();
    drawHsRouterBack();
    drawHsOsi();
    drawHsTopologyFault();
    drawHsWlanFloor();
    drawMarks();
    drawBanner();
    drawIcon();
    return g_failures == 0 ? 0 : 1;
}
