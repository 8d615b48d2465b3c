// The test thread's own mount namespace, where the test mounts helpers
// (TmpfsMount, Ext4Mount) live.
#pragma once

// Whether the calling thread has a mount namespace of its own, entered at its
// first call: mounts made in it are seen by this thread (and the programs it
// starts) alone and vanish with it. Without one, a mount would reach the
// whole machine (a tmpfs over /proc would hide it from every process), so
// there is none to be had where either step fails: a new namespace whose
// mounts still propagate is no better.
bool inPrivateMountNamespace();
