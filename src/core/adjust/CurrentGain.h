#pragma once

// Current-gain slider values and the percentage the spin boxes show for them.
class CurrentGain
{
public:
    // Six bits, 12.5 % to 199.6 %: the span of the drivers' global current-gain register.
    static constexpr int kMaxSlider = 63;

    static double shown(int slider) { return slider * 2.97 + 12.5; }
    // The slider value for a typed percentage; the spin box's range keeps it within 0..kMaxSlider.
    static int slider(double shown);
};
