#!/bin/sh
# Starts a private cupsd under $CUPSROOT that listens only on a unix socket, with a private
# ServerBin holding a pass-through filter and fake local and network backends.
set -eu
CUPSROOT=${CUPSROOT:?set CUPSROOT}
SOCK="$CUPSROOT/run/cups.sock"
# sun_path holds 107 bytes; cupsd silently drops a longer Listen path.
[ ${#SOCK} -le 107 ] || { echo "socket path too long (${#SOCK} > 107): $SOCK" >&2; exit 1; }
rm -rf "$CUPSROOT"
mkdir -p "$CUPSROOT/etc/ppd" "$CUPSROOT/spool/tmp" "$CUPSROOT/cache" "$CUPSROOT/state" \
         "$CUPSROOT/log" "$CUPSROOT/run" "$CUPSROOT/out" "$CUPSROOT/lib/filter" "$CUPSROOT/lib/backend"
chmod 755 "$CUPSROOT"

# cupsd needs daemon/cups-exec from the system's ServerBin.
ln -s /usr/lib/cups/daemon   "$CUPSROOT/lib/daemon"
ln -s /usr/lib/cups/notifier "$CUPSROOT/lib/notifier"
ln -s /usr/lib/cups/backend/ipp "$CUPSROOT/lib/backend/ipp"

# With no filter in the chain cupsd writes nothing to a file: device, so copy the bytes.
cat > "$CUPSROOT/lib/filter/passthru" <<'EOS'
#!/bin/sh
if [ -n "${6:-}" ]; then exec cat -- "$6"; else exec cat; fi
EOS
chmod 755 "$CUPSROOT/lib/filter/passthru"

# One fake backend under the scheme names of local and network ports; a job lands in
# $CUPSROOT/out/<queue>.
cat > "$CUPSROOT/lib/backend/fake" <<'EOS'
#!/bin/sh
scheme=$(basename "$0")
if [ $# -eq 0 ]; then
  echo "direct $scheme://fake \"Fake\" \"fake $scheme\""
  exit 0
fi
out="$CUPS_SERVERROOT/../out/$PRINTER"
if [ -n "${6:-}" ]; then cat -- "$6" > "$out.part"; else cat > "$out.part"; fi
mv "$out.part" "$out"
exit 0
EOS
chmod 700 "$CUPSROOT/lib/backend/fake"
for s in usb parallel serial socket lpd; do ln "$CUPSROOT/lib/backend/fake" "$CUPSROOT/lib/backend/$s"; done

cat > "$CUPSROOT/cups-files.conf" <<EOC
ServerRoot $CUPSROOT/etc
RequestRoot $CUPSROOT/spool
TempDir $CUPSROOT/spool/tmp
CacheDir $CUPSROOT/cache
StateDir $CUPSROOT/state
ServerBin $CUPSROOT/lib
DataDir /usr/share/cups
AccessLog $CUPSROOT/log/access_log
ErrorLog $CUPSROOT/log/error_log
PageLog $CUPSROOT/log/page_log
SystemGroup root
FileDevice Yes
EOC

cat > "$CUPSROOT/cupsd.conf" <<EOC
LogLevel debug
Listen $SOCK
Browsing No
WebInterface No
DefaultAuthType None
IdleExitTimeout 0
PreserveJobHistory Yes
ErrorPolicy stop-printer
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOC

# Detached from the caller's pipes, or ctest waits for the daemon to end.
cupsd -f -c "$CUPSROOT/cupsd.conf" -s "$CUPSROOT/cups-files.conf" \
  </dev/null >"$CUPSROOT/log/stdout" 2>&1 &
echo $! > "$CUPSROOT/cupsd.pid"
export CUPS_SERVER="$SOCK"
# "lpstat -r" exits 0 even when no scheduler answers, so compare its C-locale text.
i=0
until [ -S "$SOCK" ] && [ "$(LC_ALL=C LANG=C lpstat -r 2>/dev/null)" = "scheduler is running" ]; do
  i=$((i+1)); [ $i -lt 100 ] || { echo "cupsd did not come up" >&2; cat "$CUPSROOT/log/error_log" >&2; exit 1; }
  sleep 0.1
done
