// The process's resident memory as the kernel counts it.
#pragma once

class ResidentMemory
{
public:
    // Now and at its peak, in kB; -1 when unknown.
    static long currentKilobytes();
    static long peakKilobytes();
};
