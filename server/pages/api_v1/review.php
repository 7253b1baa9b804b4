<!DOCTYPE html>
<html lang="ja"><head><meta charset="utf-8"><title>レビューのお願い</title></head>
<body><h1>ザルメニア</h1><p>遊んでくださってありがとうございます。よろしければ感想をお聞かせください。</p></body></html>
