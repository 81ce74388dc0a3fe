#!/usr/bin/env bash
# A scratch booklet database for the scripted tests, on the local server.
# Usage: scratch-database.sh create PATH SCHEMA-FOLDER [EXTRA-SQL]   (schema, sample clients, then EXTRA-SQL)
#        scratch-database.sh drop PATH
set -euo pipefail
login="USER 'SYSDBA' PASSWORD 'tiltmoons'"
case "$1" in
  create)
    {
      echo "SET SQL DIALECT 3;"
      echo "CREATE DATABASE 'localhost/3050:$2' $login PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252;"
      cat "$3/schema.sql" "$3/sample-clients.sql"
      if [ -n "${4:-}" ]; then printf '%s\nCOMMIT;\n' "$4"; fi
    } | isql-fb -q -b -ch UTF8 >/dev/null
    ;;
  drop)
    printf "CONNECT 'localhost/3050:%s' %s;\nDROP DATABASE;\n" "$2" "$login" | isql-fb -q >/dev/null 2>&1 || true
    ;;
esac
