// TSimPosition: the client-owned record that receives the aircraft's position (data
// definition 99), in the order of that definition's data.
#pragma once

struct TSimPosition {
    double Lat = 0;    // "Plane latitude", degrees
    double Lon = 0;    // "Plane longitude", degrees
    double Alt = 0;    // "Plane altitude", feet
    double AGL = 0;    // "Plane alt above ground", feet
    double Hdg = 0;    // "Plane heading degrees true", degrees
    double IAS = 0;    // "Airspeed indicated", knots
    double Gsp = 0;    // "Ground velocity", knots
    bool Grd = false;  // "Sim on ground"
};
