#pragma once

// Request methods of the web-API clients. 1, 2 and 3 go out as POST, PUT and
// DELETE; any other value, GET included, goes out as GET.
enum class HTTPMethod : int {
    GET = 0,
    POST = 1,
    PUT = 2,
    DELETE = 3,
};
