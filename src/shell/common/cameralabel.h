#pragma once

class QLabel;

// The receiving desk's camera label: what it says and in which colour for the camera
// switch, so the desk at its start and the ticket settings' save show the same.
namespace CameraLabel {
void apply(QLabel& label, bool cameraOn);
}
