// The exhibits drawpictures draws: see ExhibitPictures.h.
#include "ExhibitPictures.h"

#include "PictureKit.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

// Console output shown as an exhibit: a title strip and monospaced lines.
void consoleExhibit(const QString& name, const QString& title, const QStringList& lines)
{
    // Every size below is measured with this one monospaced font, the same font the lines are
    // painted in, so the computed width and height match what drawText later draws.
    const QFont f = mono(12);
    const QFontMetrics fm(f);
    // The width starts from the title plus 20 pixels of slack, measured with the monospaced font,
    // and then grows to the widest console line.
    int textWidth = fm.horizontalAdvance(title) + 20;
    for (const QString& l : lines)
        textWidth = std::max(textWidth, fm.horizontalAdvance(l));
    // Adds 16 pixels of margin on each side of the text and caps the result at 660; for example, a
    // widest text of 500 pixels gives 532, while one of 700 still gives 660.
    const int w = std::min(660, textWidth + 32);
    // Allows 34 pixels for the title strip and the gap above the text, one row of font height plus
    // 2 per line, and 16 pixels below. With 13 lines and a font height of 16, this is 34 + 13 * 18
    // + 16 = 284. An empty string still takes a full row, which is how the exhibits get blank
    // separator lines.
    const int h = 34 + lines.size() * (fm.height() + 2) + 16;
    QImage img = canvas(w, h, QColor(250, 251, 252));
    QPainter p;
    begin(p, img);
    // The title strip covers the top 24 pixels, and the title rectangle on the next line spans the
    // same 24 pixels, so AlignVCenter centres the title inside the strip.
    p.fillRect(QRect(0, 0, w, 24), QColor(52, 64, 84));
    text(p, QRectF(10, 0, w - 20, 24), title, 12, true, Qt::AlignLeft | Qt::AlignVCenter, Qt::white);
    // The dark console panel runs from y = 30 down to h - 8, leaving an 8-pixel border on the
    // left, right and bottom; with h = 284 it is 246 pixels tall.
    p.fillRect(QRect(8, 30, w - 16, h - 38), QColor(24, 30, 38));
    // The font and pen are set on the painter directly because the lines below go through drawText
    // rather than the text helper, which takes its own size and colour arguments.
    p.setFont(f);
    p.setPen(QColor(214, 226, 236));
    // drawText positions text by its baseline, so adding the ascent puts the top of the first line
    // at about y = 40, 10 pixels inside the panel.
    int y = 40 + fm.ascent();
    for (const QString& l : lines) {
        p.drawText(16, y, l);
        // Uses the same row pitch as the height formula, so the last line's text ends near 38 + n
        // * (height + 2), inside the panel bottom at 42 + n * (height + 2).
        y += fm.height() + 2;
    }
    // The painter is ended before saving so that all painting has been applied to the image.
    p.end();
    // The name is passed unchanged and already carries its .png extension.
    save(img, name);
}

}  // namespace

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

    // The rows cover four status pairs: up/up, administratively down/down, up/down on Serial0/0/0,
    // and down/down with an unassigned address.
    consoleExhibit("ex_int_brief.png", "Exhibit: interface summary of R2",
                   {"R2# show ip interface brief",
                    "Interface            IP-Address    OK? Method Status                 Protocol",
                    "GigabitEthernet0/0   192.168.1.1   YES manual up                     up",
                    "GigabitEthernet0/1   192.168.2.1   YES manual administratively down  down",
                    "Serial0/0/0          10.0.0.1      YES manual up                     down",
                    "Serial0/0/1          unassigned    YES unset  down                   down",
                    "Loopback0            2.2.2.2       YES manual up                     up"});

    // Five entries are listed, with 00d0.bc4a.1201 appearing on Gi0/1 in both VLAN 10 and VLAN 20,
    // consistent with the total on the last row.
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

    // Only the title gives the LAN prefix and the inbound direction; the listing itself shows four
    // numbered entries and the interface's access-group line.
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

    // VLAN 99 is listed with no access ports, and the trunk output shows it as the native VLAN on
    // Gi0/1.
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

    // The port reports half-duplex, together with nonzero collision and late-collision counters
    // and no input errors.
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

    // Each interface lists one FE80 link-local address and one 2001:DB8 global address.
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

    // The port is in Secure-shutdown with a maximum of one MAC address and a violation count of
    // one.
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

    // The two ends disagree on the native VLAN, 1 against 99, and on the allowed VLANs, 1-4094
    // against 10,20,99.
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

    // Each message carries a numeric sev= field, with values between 2 and 6 across the six lines.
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
    // Every coordinate below is in absolute pixels within this 640 by 280 canvas, so moving a
    // device also means moving its label rectangles by hand.
    QImage img = canvas(640, 280);
    QPainter p;
    begin(p, img);
    text(p, QRectF(0, 4, 640, 20), "Exhibit: two sites joined by a point-to-point link", 12, true);
    const QPointF r1(230, 110), r2(410, 110), sw1(110, 170), sw2(530, 170);
    const QPointF pca(50, 235), pcb(170, 235), srv(530, 240);
    // Links are drawn before the device icons, so each icon painted afterwards lies on top of its
    // line ends.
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
    // This label sits just below the R1 to R2 line at y = 110, and the two interface labels above
    // it are aligned toward their own routers.
    text(p, QRectF(262, 116, 116, 18), "10.0.0.0/30", 11, false);
    text(p, QRectF(254, 90, 70, 16), "Gi0/1 .1", 10, false, Qt::AlignLeft, kMuted);
    text(p, QRectF(318, 90, 70, 16), ".2 Gi0/1", 10, false, Qt::AlignRight, kMuted);
    text(p, QRectF(90, 70, 120, 32), "Gi0/0\n192.168.1.1/24", 10, false, Qt::AlignRight, kMuted);
    text(p, QRectF(432, 70, 120, 32), "Gi0/0\n172.16.5.1/24", 10, false, Qt::AlignLeft, kMuted);
    // The host labels are bold two-line texts placed under the icons drawn at y = 235 and y = 240.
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
    // The three switches form a triangle, with SW2 at the top and all three links drawn between
    // them.
    const QPointF s1(120, 230), s2(300, 80), s3(480, 230);
    line(p, s1, s2);
    line(p, s2, s3);
    line(p, s1, s3);
    switchIcon(p, s1);
    switchIcon(p, s2);
    switchIcon(p, s3);
    // SW2's priority of 4096 is the only one below 32768, and SW1 and SW3 differ only in their MAC
    // addresses.
    text(p, QRectF(10, 252, 230, 44), "SW1  priority 32768\nMAC 0011.1111.1111", 11, true);
    text(p, QRectF(330, 60, 260, 44), "SW2  priority 4096\nMAC 0022.2222.2222", 11, true, Qt::AlignLeft);
    text(p, QRectF(360, 252, 230, 44), "SW3  priority 32768\nMAC 0003.3333.3333", 11, true);
    // The six port labels come in pairs, one pair near each switch: SW1 uses Gi0/1 toward SW2 and
    // Gi0/2 toward SW3; SW3 uses Gi0/2 toward SW2 and Gi0/1 toward SW1; SW2 uses Gi0/1 toward SW1
    // and Gi0/2 toward SW3.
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
    // A step of 40 pixels stands for the 5 MHz channel spacing given in the title, i.e. 8 pixels
    // per MHz, so channel 1 is centred at x = 100, channel 6 at 300 and channel 11 at 500.
    const qreal x0 = 100, step = 40, baseY = 180;
    line(p, QPointF(10, baseY), QPointF(610, baseY), kInk, 1.5);
    for (int ch = 1; ch <= 11; ++ch) {
        const qreal cx = x0 + (ch - 1) * step;
        // Only channels 1, 6 and 11 get the blue, thicker arc and a bold number; the other eight
        // are drawn in grey.
        const bool nonOverlap = ch == 1 || ch == 6 || ch == 11;
        QColor c = nonOverlap ? QColor(40, 120, 200) : QColor(175, 182, 192);
        p.setPen(QPen(c, nonOverlap ? 2.5 : 1.2));
        // Qt arc angles are in sixteenths of a degree, so 180 * 16 draws the upper half of an
        // ellipse centred on (cx, baseY). Its half width of 88 pixels is 11 MHz at 8 pixels per
        // MHz, giving the 22 MHz width. For example, channels 1 and 6 have centres 200 pixels
        // apart but edges that reach only 176 between them, leaving a 24-pixel gap.
        p.drawArc(QRectF(cx - 88, baseY - 110, 176, 220), 0, 180 * 16);
        text(p, QRectF(cx - 15, baseY + 4, 30, 16), QString::number(ch), 11, nonOverlap);
    }
    text(p, QRectF(0, baseY + 24, 620, 18), "Channel", 11, false, Qt::AlignCenter, kMuted);
    p.end();
    save(img, "ex_wifi_channels.png");
}

void drawWlanSettings()
{
    // This canvas uses kPanel as its background instead of the default.
    QImage img = canvas(420, 250, kPanel);
    QPainter p;
    begin(p, img);
    p.fillRect(QRect(0, 0, 420, 28), QColor(52, 64, 84));
    text(p, QRectF(12, 0, 400, 28), "Exhibit: wireless settings of AP-2", 12, true,
         Qt::AlignLeft | Qt::AlignVCenter, Qt::white);
    // keys and vals are parallel lists; the loop indexes vals by the size of keys, so both lists
    // must keep the same length and order.
    const QStringList keys = {"Network name (SSID)", "Band", "Channel", "Channel width", "Security mode",
                              "Encryption", "Broadcast SSID"};
    const QStringList vals = {"Staff", "2.4 GHz", "6", "40 MHz", "WPA2-Personal", "TKIP", "Enabled"};
    for (int i = 0; i < keys.size(); ++i) {
        // Rows are 29 pixels apart, so the seventh row starts at y = 214 and its 24-pixel box ends
        // at 238, inside the 250-pixel canvas.
        const int y = 40 + i * 29;
        text(p, QRectF(16, y, 180, 24), keys[i], 12, false, Qt::AlignLeft | Qt::AlignVCenter);
        p.setPen(QPen(QColor(180, 188, 200), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(205, y + 1, 190, 22));
        // The brush is cleared after the white value box so that later shapes are not filled
        // white.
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
    // The clients, the switch, the two routers and the server are placed along one chain from left
    // to right, and the lines below join them in that order.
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
    // The four branches sit at the corners around HQ, and b and names are parallel arrays indexed
    // together in the loop below.
    const QPointF b[4] = {QPointF(90, 70), QPointF(470, 70), QPointF(90, 220), QPointF(470, 220)};
    const char* names[4] = {"Branch-1", "Branch-2", "Branch-3", "Branch-4"};
    // All spokes are drawn before any router, so the HQ and branch icons are painted over the line
    // ends.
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
    // seg and need are parallel lists whose first entries are the column headers, so there are
    // five data rows.
    const QStringList seg = {"Segment", "LAN-A (Staff)", "LAN-B (Lab)", "LAN-C (Guests)", "WAN-1 (R1-R2)",
                             "WAN-2 (R1-R3)"};
    const QStringList need = {"Hosts needed", "100", "50", "20", "2", "2"};
    for (int i = 0; i < seg.size(); ++i) {
        const int y = 38 + i * 32;
        // The header row is drawn in bold with no background band.
        const bool head = i == 0;
        if (!head) {
            // Data rows alternate white for odd indices and light grey for even ones; rows are 32
            // pixels apart, so the last row ends at y = 226.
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
    // The field names, sizes, widths and colours are four parallel lists of six entries, indexed
    // together by i.
    const QStringList f = {"Preamble + SFD", "Destination MAC", "Source MAC", "Type", "Payload", "FCS"};
    const QStringList s = {"8", "6", "6", "2", "46-1500", "4"};
    // The widths sum to 610 pixels, so the frame runs from x = 15 to x = 625, leaving 15 pixels on
    // each side of the 640-pixel canvas.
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
        // Each size is drawn centred in muted ink just under its field box, using the same width
        // as the box.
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
    // The firewall sits between the Internet cloud on the left and the two zones stacked on the
    // right.
    const QPointF inet(90, 130), fw(270, 130), inside(470, 80), dmz(470, 200);
    // The outside link starts 50 pixels right of the cloud centre, inside the 130-pixel-wide cloud
    // that is drawn next.
    line(p, inet + QPointF(50, 0), fw);
    line(p, fw, inside);
    line(p, fw, dmz);
    cloud(p, inet, 130, 80, "Internet");
    firewall(p, fw, "FW1");
    // This dashed pen is set after the cloud and firewall icons and applies to both zone outlines.
    p.setPen(QPen(QColor(150, 160, 175), 1, Qt::DashLine));
    p.drawRoundedRect(QRectF(390, 40, 190, 80), 8, 8);
    p.drawRoundedRect(QRectF(390, 160, 190, 80), 8, 8);
    text(p, QRectF(395, 42, 180, 16), "Zone A: 10.10.0.0/16", 10, true, Qt::AlignLeft);
    text(p, QRectF(395, 162, 180, 16), "Zone B: 172.30.1.0/24", 10, true, Qt::AlignLeft);
    // The two PCs and the two servers are offset 30 pixels left and right of their zone anchor
    // points.
    pc(p, inside + QPointF(-30, 10));
    pc(p, inside + QPointF(30, 10));
    server(p, dmz + QPointF(-30, 8));
    server(p, dmz + QPointF(30, 8));
    // The interface role labels are placed beside the three links leaving FW1.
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
    // Standard A and Standard B differ only at pins 1, 2, 3 and 6, where the green and orange
    // pairs swap places.
    const QStringList a = {"white/green", "green", "white/orange", "blue", "white/blue", "orange", "white/brown",
                           "brown"};
    const QStringList b = {"white/orange", "orange", "white/green", "blue", "white/blue", "green", "white/brown",
                           "brown"};
    // The checks run in order green, orange, blue, and any name matching none of them, such as
    // white/brown, falls through to brown.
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
        // Pointers to both lists let the inner loop draw Standard A at x = 90 and Standard B at x
        // = 320 with the same code.
        const QStringList* cols[2] = {&a, &b};
        for (int s = 0; s < 2; ++s) {
            const int x = s == 0 ? 90 : 320;
            const QString& name = (*cols[s])[i];
            const QColor c = colourOf(name);
            p.setPen(Qt::NoPen);
            // A striped wire gets a near-white base with colour bars drawn over it, while a solid
            // wire is filled with its colour directly.
            p.setBrush(name.startsWith("white") ? QColor(250, 250, 250) : c);
            p.drawRect(QRectF(x, y + 5, 40, 14));
            if (name.startsWith("white")) {
                p.setBrush(c);
                // Four 5-pixel bars start at x + 2, + 12, + 22 and + 32, so the last one ends at x
                // + 37, inside the 40-pixel swatch.
                for (int k = 0; k < 4; ++k)
                    p.drawRect(QRectF(x + 2 + k * 10, y + 5, 5, 14));
            }
            p.setBrush(Qt::NoBrush);
            // The outline is drawn last, because the fills above were painted with no pen.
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
    // The two areas span x = 20 to 280 and x = 340 to 600, leaving a 60-pixel gap between them.
    p.drawEllipse(QRectF(20, 50, 260, 160));
    p.setBrush(QColor(236, 248, 236));
    p.drawEllipse(QRectF(340, 50, 260, 160));
    p.setBrush(Qt::NoBrush);
    text(p, QRectF(40, 60, 220, 18), "Area 0", 12, true);
    text(p, QRectF(360, 60, 220, 18), "Area 1", 12, true);
    // RB is placed at x = 310, in the gap between the two ellipses, and the label below states
    // which of its interfaces is in which area.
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

}  // namespace pictures
