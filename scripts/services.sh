#!/usr/bin/env bash
# Starts the services the tests use on this machine: a CUPS server with a PDF queue.
# Safe to run again: a running scheduler and an existing queue are kept.
set -euo pipefail

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
  echo "services: starting the CUPS scheduler"
  $SUDO mkdir -p /run/cups
  $SUDO /usr/sbin/cupsd
  for _ in $(seq 1 50); do
    lpstat -r 2>/dev/null | grep -q 'is running' && break
    sleep 0.2
  done
fi
lpstat -r

if ! lpstat -p OrvilabPDF >/dev/null 2>&1; then
  echo "services: adding the PDF queue OrvilabPDF"
  $SUDO lpadmin -p OrvilabPDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
fi
lpstat -p OrvilabPDF

# The PDF queue writes each user's jobs into the PDF folder of the user's
# home, which tests read; a changed output folder is set back.
CUPS_PDF_CONF=/etc/cups/cups-pdf.conf
if [ -f "$CUPS_PDF_CONF" ] && ! grep -q '^Out \${HOME}/PDF$' "$CUPS_PDF_CONF"; then
  echo "services: the PDF queue writes into ~/PDF"
  $SUDO sed -i '/^Out /d' "$CUPS_PDF_CONF"
  echo 'Out ${HOME}/PDF' | $SUDO tee -a "$CUPS_PDF_CONF" >/dev/null
fi
