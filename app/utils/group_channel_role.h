#pragma once

// The role a channel plays inside an academy group, in this order.
// Stand-in until the learning records define it; they should take this one over.
enum class GroupChannelRole { assignments, announcements, events };
