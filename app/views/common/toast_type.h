#pragma once

// The kinds of toast, in this order.
enum class ToastType { info, success, warning, error };
