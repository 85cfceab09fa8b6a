#pragma once
// The reader of the answer head of an existence check ("HEAD" request on the
// maker's mirror): the status line and the "Connection" header.
#include <QByteArray>

// What came back for one request.
struct HeadAnswer {
    bool complete = false;  // a whole final answer head arrived
    bool anyBytes = false;  // something arrived
    int status = 0;         // its status code (three digits)
    bool keepAlive = false; // the server keeps the connection for the next request
};

// Reads the head of one answer (the bytes before the blank line that ends it):
// "HTTP/1.x NNN reason" and the header lines, of which only "Connection"
// counts ("close" in any of them closes; otherwise HTTP/1.0 closes unless
// "keep-alive" keeps it, and HTTP/1.1 keeps).
// Fills status and keepAlive of answer. False when head is not an HTTP answer
// (no "HTTP/1." status line, or a status that is not three digits).
bool ParseHeadAnswer(const QByteArray &head, HeadAnswer &answer);
