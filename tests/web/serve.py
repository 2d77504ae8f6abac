#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 as a static web host does: the right types, and a file's .br or
.gz copy where the browser accepts it. Prints the port it listens on, then serves until it is
stopped.

serve.py FOLDER [PORT]
"""
import http.server
import os
import sys

TYPES = {'.wasm': 'application/wasm', '.js': 'text/javascript', '.html': 'text/html',
         '.webmanifest': 'application/manifest+json', '.qm': 'application/octet-stream',
         '.otf': 'font/otf', '.ttf': 'font/ttf', '.png': 'image/png', '.txt': 'text/plain'}


class Handler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        accepted = self.headers.get('Accept-Encoding', '')
        for encoding, suffix in (('br', '.br'), ('gzip', '.gz')):
            if encoding in accepted and os.path.isfile(path + suffix):
                file = open(path + suffix, 'rb')
                self.send_response(200)
                self.send_header('Content-Type', self.guess_type(path))
                self.send_header('Content-Encoding', encoding)
                self.send_header('Content-Length', str(os.fstat(file.fileno()).st_size))
                self.send_header('Vary', 'Accept-Encoding')
                self.end_headers()
                return file
        return super().send_head()

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], 'application/octet-stream')

    def log_message(self, *arguments):
        pass


if __name__ == '__main__':
    folder = os.path.abspath(sys.argv[1])
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    server = http.server.ThreadingHTTPServer(
        ('127.0.0.1', port), lambda *arguments: Handler(*arguments, directory=folder))
    print(server.server_address[1], flush=True)
    server.serve_forever()
