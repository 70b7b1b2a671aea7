#pragma once
// The exhibits of the sample bank: console outputs, and diagrams of networks, frames, channels
// and cables, each written to the output folder under the name the bank gives it.

namespace pictures {

void drawConsoleExhibits();
void drawLanTopology();
void drawStp();
void drawWifiChannels();
void drawWlanSettings();
void drawDhcpRelay();
void drawWanHubSpoke();
void drawVlsm();
void drawFrame();
void drawFirewallZones();
void drawCablePinout();
void drawOspfAreas();

}  // namespace pictures
