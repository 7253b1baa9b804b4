<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="utf-8">
<title>新作のお知らせ</title>
<style>
body { margin: 0; background: #1c2438; color: #ffffff; font-size: 24px; text-align: center; }
h1 { font-size: 34px; margin: 22px 0 12px 0; color: #f2c14e; }
img { width: 140px; height: 140px; }
p { margin: 8px 0; }
a { display: block; background: #c0501c; color: #ffffff; text-decoration: none; font-weight: bold; padding: 14px; margin: 18px 60px; }
</style>
</head>
<body>
<h1>ザルメニアの仲間たち</h1>
<img src="/images/coin.png" alt="">
<p>同じ作り手の新しいゲームが出ました。</p>
<a href="https://apps.zarmenia.example/app/101">見てみる</a>
</body>
</html>
