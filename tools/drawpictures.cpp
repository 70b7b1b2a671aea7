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
//
// The drawing kit (colours, fonts, icons, the save) is PictureKit, the exhibits ExhibitPictures;
// this file draws the pictures the questions are answered on, the marks, banner and icon.
#include "ExhibitPictures.h"
#include "PictureKit.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace pictures;

namespace {

// ---------------------------------------------------------------------------------------------
// Testlet scenario pictures.

void drawBranchScenario()
{
    // Scenario pictures draw every link before the devices, so the icons cover the line ends; they
    // have no zones and print no layout lines.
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
    // The text box sits above the WAN link, between the two routers at x 70 and 270.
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
    // Four PCs on one row at y 160, two under each access switch.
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
    // The access switches are drawn without names and labelled beside them instead, right-aligned
    // to the left of ACC-1 and left-aligned to the right of ACC-2.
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
    // The same name is used for the zones' layout lines and for the file, so the layout lines and
    // the saved picture always refer to one picture.
    const QString name = "dt1_osi.png";
    QImage img = canvas(520, 180);
    QPainter p;
    begin(p, img);
    const QStringList layers = {"Application / Presentation / Session", "Transport", "Network", "Data link",
                                "Physical"};
    for (int i = 0; i < layers.size(); ++i) {
        // Rows are 28 pixels high on a 32-pixel pitch, so y runs 12, 44, 76, 108, 140 and the last
        // row ends at 168, inside the 180-pixel canvas.
        const int y = 12 + i * 32;
        p.setPen(QPen(kRouter.darker(120), 1));
        p.setBrush(QColor(214, 230, 246));
        p.drawRect(QRectF(16, y, 270, 28));
        p.setBrush(Qt::NoBrush);
        text(p, QRectF(22, y, 260, 28), layers[i], 12, true, Qt::AlignLeft | Qt::AlignVCenter);
        arrow(p, QPointF(292, y + 14), QPointF(324, y + 14), kMuted, 1.5);
        // Each target is 24 pixels high and sits 2 pixels inside its 28-pixel row; the layout
        // lines come out top to bottom.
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
    // Four devices 150 pixels apart on one horizontal link at y 60.
    const qreal xs[4] = {80, 230, 380, 530};
    const qreal y = 60;
    // This line starts at the canvas edge to show the link leaving the picture toward the router.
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
    // The two vertical time lines run from just under the headings to near the bottom edge.
    line(p, QPointF(cx, 28), QPointF(cx, 180), kMuted, 2);
    line(p, QPointF(sx, 28), QPointF(sx, 180), kMuted, 2);
    const qreal ys[3] = {70, 115, 160};
    // Each message falls 16 pixels from its tail to its head, alternating direction: client to
    // server, back, then to the server again.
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
    // A small plain node stands in for a router here, since four full icons per diagram would not
    // fit the 160-pixel columns.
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
    // Every pair of the four corners is joined once, i = 0..2 with j above i, which draws all six
    // links.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            line(p, full[i], full[j]);
    for (const QPointF& s : full)
        node(s);
    // partial mesh
    const QPointF part[4] = {QPointF(cx[3] - 45, 30), QPointF(cx[3] + 45, 30), QPointF(cx[3] - 45, 110),
                             QPointF(cx[3] + 45, 110)};
    // Four of the six possible links, so at least one pair is not joined directly.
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
        // Rows 40 pixels apart from y 30; each box lines up with its row's label.
        const int y = 30 + i * 40;
        text(p, QRectF(20, y, 200, 25), rows[i], 12, true, Qt::AlignLeft | Qt::AlignVCenter);
        // Boxes start at x 210, inside the 200-pixel label column from x 20, so a long label runs
        // toward its box.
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
    // Interface labels sit above the link on either side of R1: right-aligned to the left of the
    // router, left-aligned to its right.
    text(p, QRectF(220, 20, 90, 30), "Gi0/0\n10.1.1.1/24", 10, false, Qt::AlignRight, kMuted);
    text(p, QRectF(332, 20, 110, 30), "Gi0/1\n172.16.0.254/16", 10, false, Qt::AlignLeft, kMuted);
    // PC-A settings
    text(p, QRectF(10, 110, 100, 22), "IP address", 11, false, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRectF(110, 110, 140, 22), "10.1.1.50", 11, true, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRectF(10, 140, 100, 22), "Subnet mask", 11, false, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRectF(110, 140, 140, 22), "255.255.255.0", 11, true, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRectF(10, 172, 100, 22), "Gateway", 11, false, Qt::AlignLeft | Qt::AlignVCenter);
    // PC-A has only one box, its gateway; its address and mask are printed values.
    zone(p, name, "box", QRect(110, 170, 130, 25));
    // PC-B settings
    text(p, QRectF(380, 110, 100, 22), "IP address", 11, false, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRectF(480, 110, 150, 22), "172.16.3.9", 11, true, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRectF(380, 140, 100, 22), "Subnet mask", 11, false, Qt::AlignLeft | Qt::AlignVCenter);
    // PC-B's mask and gateway are both boxes, 32 pixels apart, so the layout lines come out mask
    // first, then gateway.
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
        // text() always uses the sans font, so the bit strings are drawn here directly in the
        // monospace font, which keeps the eight digits of each row aligned.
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
    // A port is its outline in the given colour, a dark opening inset from it, and a caption 22
    // pixels above.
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
    // A hotspot's hot zone is only printed; here it frames the CONSOLE port at (110, 80, 40, 30)
    // with 4 pixels to spare on each side.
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
        // The fill shifts 6 per row from (200,222,245) at the top to (236,222,209) at the bottom.
        p.setBrush(QColor(200 + i * 6, 222, 245 - i * 6));
        p.drawRect(QRectF(60, y, 300, 30));
        p.setBrush(Qt::NoBrush);
        text(p, QRectF(70, y, 280, 30), layers[i], 13, true, Qt::AlignLeft | Qt::AlignVCenter);
    }
    p.end();
    // The zones reuse the row formula, y = 10 + row * 33, for rows 4, 5 and 3; the order of these
    // lines is the order of the layout output.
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
    // This rectangle spans x 330 to 450 and y 178 to 268, around the third PC at (390, 200) and
    // its three text lines.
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
        // The coverage ellipses are drawn first, in a translucent dashed purple, so the access
        // points and their labels stay on top.
        p.setPen(QPen(QColor(128, 78, 150, 90), 1, Qt::DashLine));
        p.drawEllipse(aps[i], 95, 70);
        accessPoint(p, aps[i]);
        text(p, QRectF(aps[i].x() - 60, aps[i].y() + 14, 120, 34), names[i], 10, true);
    }
    p.end();
    // The zone spans x 80 to 200 and y 160 to 242, around AP-4 at (140, 190) and its label.
    layout(name, "zone", QRect(80, 160, 120, 82));
    save(img, name);
}

// ---------------------------------------------------------------------------------------------
// Marks, marker, banner and icon.

// GIF without compression: every code is a literal, and a clear code comes often enough that
// the decoder's code width never grows. Qt reads GIF but cannot write it.
bool writeGif(const QImage& src, const QString& path)
{
    // ARGB32 keeps the alpha channel, which decides which pixels become the transparent index.
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    std::vector<QRgb> palette{qRgba(255, 255, 255, 0)};  // index 0 is the transparent background
    std::vector<unsigned char> pixels;
    pixels.reserve(size_t(img.width()) * img.height());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            // Pixels more than half transparent take index 0; all others lose their alpha and are
            // matched as opaque colours.
            if (qAlpha(c) < 128) {
                pixels.push_back(0);
                continue;
            }
            const QRgb opaque = qRgb(qRed(c), qGreen(c), qBlue(c));
            size_t i = 1;
            // A linear search from index 1 is enough for at most 15 opaque colours.
            while (i < palette.size() && palette[i] != opaque)
                ++i;
            if (i == palette.size()) {
                // With four-bit codes the table holds 16 entries, and index 0 is taken, so a
                // sixteenth opaque colour stops the write.
                if (palette.size() == 16) {
                    std::fprintf(stderr, "drawpictures: %s needs more than 16 colours\n", qPrintable(path));
                    return false;
                }
                palette.push_back(opaque);
            }
            pixels.push_back((unsigned char)i);
        }
    // A GIF colour table must hold exactly the 16 entries the header announces, so unused entries
    // are padded with black.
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
    // The graphic control extension: flags 0x01 turn transparency on, the delay is zero and the
    // transparent index is 0.
    out.append("\x21\xF9\x04\x01\x00\x00\x00\x00", 8);  // index 0 transparent
    out.append(char(0x2C));
    u16(0);
    u16(0);
    u16(img.width());
    u16(img.height());
    out.append(char(0));
    // LZW codes start one bit wider than the minimum code size, 4 + 1 = 5, and this writer never
    // widens them.
    const int minCodeSize = 4, clearCode = 16, endCode = 17, width = 5;
    out.append(char(minCodeSize));

    QByteArray data;
    quint32 bitBuf = 0;
    int bitCount = 0;
    // GIF packs codes least significant bit first; whole bytes leave the buffer as soon as eight
    // bits are collected.
    auto putCode = [&](int code) {
        bitBuf |= quint32(code) << bitCount;
        bitCount += width;
        while (bitCount >= 8) {
            data.append(char(bitBuf & 0xff));
            bitBuf >>= 8;
            bitCount -= 8;
        }
    };
    // After a clear code the decoder adds no entry for the first code and one for each code after
    // it, from 18 up; with a clear before every eleventh pixel the table reaches at most 26, below
    // 32, so the width stays at 5 bits.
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
    // The final partial byte is flushed, its spare high bits left zero.
    if (bitCount > 0)
        data.append(char(bitBuf & 0xff));
    // Image data goes out in sub-blocks of at most 255 bytes, each preceded by its length.
    for (int i = 0; i < data.size(); i += 255) {
        const int n = std::min<int>(255, int(data.size()) - i);
        out.append(char(n));
        out.append(data.mid(i, n));
    }
    // A zero-length sub-block ends the image data; 0x3B ends the file.
    out.append(char(0));
    out.append(char(0x3B));

    QFile f(path);
    // A failed open or a short write returns false, and the caller counts it as a failure.
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size())
        return false;
    return true;
}

void drawMarks()
{
    // Answered: a green tick. Not answered: a red cross. No antialiasing keeps them within 16 colours.
    QImage tick(16, 16, QImage::Format_ARGB32);
    // The marks are drawn with a scoped QPainter and no begin(), so antialiasing stays off and the
    // edge pixels add no extra colours.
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
    // The cross is not written when the tick fails, because || stops at the first failure; one
    // failure is counted for both marks.
    if (!writeGif(tick, g_outDir + "/correct.gif") || !writeGif(cross, g_outDir + "/incorrect.gif")) {
        std::fprintf(stderr, "drawpictures: cannot write the review marks\n");
        ++g_failures;
    }

    // The hotspot marker: 24 x 24 pixels = 360 x 360 twips, its top-left corner is the click point.
    QImage marker = canvas(24, 24);
    {
        // The painter is scoped to this block, so it ends before the marker is saved.
        QPainter p;
        begin(p, marker);
        p.setPen(QPen(QColor(210, 30, 30), 2.5));
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.setBrush(QColor(210, 30, 30));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(9, 9, 6, 6));
        // The filled square at the top-left corner shows the click point.
        p.drawRect(QRectF(0, 0, 5, 5));
    }
    // The marker is saved as JPEG through Qt, at quality 92, outside save(), and counted the same
    // way on failure.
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
    // The gradient fills every pixel of the RGB32 image, so no fill() is needed first.
    p.fillRect(img.rect(), g);
    // A faint mesh of links and nodes on the right.
    const QPointF nodes[7] = {QPointF(520, 18), QPointF(580, 50), QPointF(640, 22), QPointF(690, 55),
                              QPointF(735, 20), QPointF(600, 8), QPointF(470, 52)};
    // Each pair names two entries of nodes to join; the links are drawn before the dots so the
    // dots cover their ends.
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
    // Written true colour, since indexing would band the gradient.
    save(img, "banner.png", false);
}

void drawIcon()
{
    // ARGB32 filled transparent, so the corners outside the rounded square stay transparent.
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
    // Written straight through Qt as a true-colour PNG, keeping its alpha, and counted like the
    // other writes on failure.
    if (!img.save(g_outDir + "/icon.png", "PNG", 0)) {
        std::fprintf(stderr, "drawpictures: cannot write icon.png\n");
        ++g_failures;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Falling back to the offscreen platform lets the tool run without a display; a platform set
    // in the environment is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication is created before any drawing, since text rendering needs the font database
    // it sets up.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Only the first --out is used, and the word after it is the folder; without one the tool
    // prints its usage and exits with 2.
    const int at = args.indexOf("--out");
    if (at < 0 || at + 1 >= args.size()) {
        std::fprintf(stderr, "usage: drawpictures --out <folder>\n");
        return 2;
    }
    g_outDir = args[at + 1];
    // mkpath also succeeds when the folder already exists; only a folder that cannot be created
    // ends the run, with 1.
    if (!QDir().mkpath(g_outDir)) {
        std::fprintf(stderr, "drawpictures: cannot create %s\n", qPrintable(g_outDir));
        return 1;
    }

    // Each picture is drawn and written on its own; a failure is counted and the rest still run,
    // so their layout lines come out in this order.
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
    // Exit status 1 means at least one picture or mark could not be written.
    return g_failures == 0 ? 0 : 1;
}
