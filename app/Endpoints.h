#pragma once
// The table of every network endpoint the program talks to: the maker's web
// servers, the weather, catalogue and preprint services, the mail server and
// the INDI server. Each has a built-in address; the file "endpoints.ini" of
// the data directory may replace any of them (group [Endpoints], one key per
// endpoint, value a base address such as "https://mirror.example.org:8443"),
// so that a user can point the program at a mirror and tests at loopback.
// Group [Keys] of the same file holds the service keys the user obtained.
#include <QString>
#include <QStringList>
#include <QUrl>

namespace endpoints
{
// Reads "<dataDirectory>/endpoints.ini" when it exists, replacing every
// address read before; the program calls it once at start-up. Unknown keys
// are logged and ignored; a value that is not an absolute address is refused,
// and so is one of the wrong scheme (logged with "ERROR: "): web endpoints
// over https only (http only to a loopback host: localhost, 127.0.0.0/8, ::1),
// "smtp" over smtps, "indi" as indi://host[:port].
void Load(const QString &dataDirectory);

// Base address of the endpoint named key ("scheme://host[:port]", no trailing
// slash), from the file or the built-in table; empty for an unknown key.
QString Base(const QString &key);

// Host and port of the endpoint (the port of the scheme when the address names
// none: 443 for https, 80 for http, 465 for smtps, 7624 for indi).
QString Host(const QString &key);
int Port(const QString &key);

// The keys of the built-in table, in table order (the README lists them).
QStringList Keys();

// The service key named name from group [Keys] of "endpoints.ini" (for
// example "weather"); empty when the file gives none: no key is built in.
QString Key(const QString &name);

// Why the program does not fetch url, empty when it may: web addresses are reached over https,
// plain http only on this machine (localhost, 127.0.0.0/8, ::1); any other scheme (file:, data:,
// ftp: ...) is refused.
QString WebAddressRefusal(const QUrl &url);

// Forgets what Load read: every endpoint has its built-in address again.
void ResetToBuiltIn();
} // namespace endpoints
